/*
 * Works out where the pivot belongs on the current screen and drives it there through the spring,
 * whose p0 is the target and p1 the place now shown. Awake fills the working positions and snaps
 * to one; later spring and snap calls set the end points and raise processingSpring, and Update
 * steps the spring and copies p1 to the transform until the spring reports idle. A changed screen
 * revision makes Update retarget before it steps.
 */
#include "menus/MenuPosition.h"

#include "core/GameRegistry.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "run/CraftCamera.h"
#include "util/Interpolator.h"

namespace {

zx::Camera* GameCamera() {
    CraftCamera* main = GameRegistry::mainCamera.script();
    return main != nullptr ? main->camera.get() : nullptr;
}

}  // namespace

void MenuPosition::Awake() {
    camera = useGameCamera ? GameCamera() : MenuManager::MenuCamera();
    if (!camera) {
        zx::Log::Line("ERROR: No menu Camera Found!");
    }
    // Without a camera the configured positions still hold (unscaled), rather than
    // every pivot collapsing onto x = 0.
    RecalculateOriginalPositions();
    UpdateWorkingTimePositionVariables();
    processingSpring = false;
    springComponent = gameObject().GetComponent<Spring2D>();
    if (!springComponent) {
        zx::Log::Line("ERROR: No spring component attached!");
        return;
    }
    if (isHidding) {
        SnapToHiddenPosition();
    } else {
        SnapToShowingPosition();
    }
}

void MenuPosition::RecalculateOriginalPositions() {
    originalShowingOffset = showingPosition.x;
    originalHiddingOffset = hiddenPosition.x;
}

// Starts from the stored unscaled x, so repeated calls do not compound the factor. With
// useWorldPosition and a camera, an aspect of 0.5622 over 0.7496617 is about 0.75, so at a design
// scale of 1 an x of 4 becomes 3.
void MenuPosition::UpdateWorkingTimePositionVariables() {
    float showX = originalShowingOffset;
    float hideX = originalHiddingOffset;
    if (useWorldPosition && camera) {
        // Only x follows the aspect ratio, so pivots placed sideways keep their
        // distance to the screen edges on wider or narrower screens. The factor is
        // given for the tall-screen rules' view; the menu view keeps its width, so the
        // place carries over to it by the design scale.
        const float factor = camera->aspect / kDesignAspect * MenuView::DesignScale();
        showX *= factor;
        hideX *= factor;
    }
    workingShowingPosition = {showX, MenuView::PlaceY(showingPosition.y, edge)};
    workingHiddenPosition = {hideX, MenuView::PlaceY(hiddenPosition.y, edge)};
    // Marks this revision as handled; otherwise Update would call FollowScreen again each frame.
    placedAt_ = zx::Screen::revision();
}

void MenuPosition::FollowScreen() {
    UpdateWorkingTimePositionVariables();
    Spring2D* spring = springComponent.get();
    if (spring == nullptr) {
        return;
    }
    const glm::vec2 target = towardShowing_ ? workingShowingPosition : workingHiddenPosition;
    // A moving pivot gets just a new target, so it goes on from its present p1 and keeps any delay
    // left; a resting one has no step coming and is snapped.
    if (processingSpring) {
        spring->SetP0(target);
    } else {
        SnapTo(target);
    }
}

void MenuPosition::ChangeShowingPosition(const glm::vec3& newPos) {
    showingPosition = newPos;
    RecalculateOriginalPositions();
    UpdateWorkingTimePositionVariables();
}

void MenuPosition::ChangeHiddenPosition(const glm::vec3& newPos) {
    hiddenPosition = newPos;
    RecalculateOriginalPositions();
    UpdateWorkingTimePositionVariables();
}

void MenuPosition::SnapToShowingPosition() {
    towardShowing_ = true;
    SnapTo(workingShowingPosition);
}
void MenuPosition::SnapToHiddenPosition() {
    towardShowing_ = false;
    SnapTo(workingHiddenPosition);
}

void MenuPosition::SpringToShowingPosition(float delay) {
    towardShowing_ = true;
    SpringTo(workingShowingPosition, delay);
}

void MenuPosition::SpringToHiddenPosition(float delay) {
    towardShowing_ = false;
    SpringTo(workingHiddenPosition, delay);
}

bool MenuPosition::IsNearEnough() const {
    return springComponent && springComponent->IsInsideNearRadius();
}

void MenuPosition::SnapTo(const glm::vec2& working) {
    Spring2D* spring = springComponent.get();
    if (spring == nullptr) {
        return;
    }
    spring->SetP0(working);
    spring->SetP1(working);
    // Raised although both ends already meet, so IsIdle() stays false until Update has stepped the
    // spring and found it idle.
    processingSpring = true;
    PlaceAtSpring();
}

// p1 is left alone, so the motion starts from where the pivot is now; a second call replaces both
// target and delay.
void MenuPosition::SpringTo(const glm::vec2& working, float delay) {
    Spring2D* spring = springComponent.get();
    if (spring == nullptr) {
        return;
    }
    springDelay = delay;
    spring->SetP0(working);
    processingSpring = true;
}

// Uses the spring unchecked: callers must have tested it for null.
void MenuPosition::PlaceAtSpring() {
    const glm::vec2 p = springComponent->p1;
    transform().SetLocalPosition({p.x, p.y, showingPosition.z});
}

void MenuPosition::Update() {
    if (placedAt_ != zx::Screen::revision()) {
        FollowScreen();
    }
    Spring2D* spring = springComponent.get();
    if (processingSpring && spring != nullptr) {
        if (springDelay > 0.0f) {
            springDelay -= Interpolator::FrameStep(false);
            // With a delay of 0.05 and steps of 0.02 the rest runs 0.03, 0.01, -0.01, so the
            // spring first moves in the third frame. The early return also puts off the debug
            // flags below.
            if (springDelay >= 0.0f) {
                return;
            }
            springDelay = 0.0f;
        }
        spring->Process();
        PlaceAtSpring();
        if (spring->IsIdle()) {
            processingSpring = false;
        }
    }
    if (debugHide) {
        debugHide = false;
        SpringToHiddenPosition(0.0f);
    }
    if (debugShow) {
        debugShow = false;
        SpringToShowingPosition(0.0f);
    }
}
