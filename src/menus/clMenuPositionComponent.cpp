/*
 * Moves a menu element between a showing and a hidden position by means of a spring. The
 * configured positions are copied to the originals, and from these the working positions are
 * derived, with x adapted to the screen's aspect. A working position becomes the spring's p0, the
 * target, while p1 is where the element is drawn. Snapping sets both; springing sets p0 alone and
 * lets Update carry p1 there.
 */
#include "menus/clMenuPositionComponent.h"

#include "core/clGameRefs.h"
#include "menus/clMenuManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "run/clMainCamera.h"
#include "util/clInterpolator.h"

namespace {

zx::Camera* GameCamera() {
    clMainCamera* main = clGameRefs::pMainCamera.script();
    return main != nullptr ? main->pCamera.get() : nullptr;
}

}  // namespace

void clMenuPositionComponent::Awake() {
    pCamera = useGameCamera ? GameCamera() : clMenuManager::MenuCamera();
    if (!pCamera) {
        zx::Log::Line("ERROR: No menu Camera Found!");
    }
    // Without a camera the configured positions still hold (unscaled), rather than
    // every pivot collapsing onto x = 0.
    RecalculateOriginalPositions();
    UpdateWorkingTimePositionVariables();
    processingSpring = false;
    springComponent = gameObject().GetComponent<clSpring2D>();
    if (!springComponent) {
        zx::Log::Line("ERROR: No spring component attached!");
        return;
    }
    // The element begins at rest in one of its two places, without a visible move on the first
    // frame.
    if (isHidding) {
        SnapToHiddenPosition();
    } else {
        SnapToShowingPosition();
    }
}

void clMenuPositionComponent::RecalculateOriginalPositions() {
    pOriginalShowingOffset = showingPosition.x;
    pOriginalHiddingOffset = hiddenPosition.x;
}

void clMenuPositionComponent::UpdateWorkingTimePositionVariables() {
    float showX = pOriginalShowingOffset;
    float hideX = pOriginalHiddingOffset;
    // Scaling starts from the originals, so repeated calls do not add up: at 1.2 times the design
    // aspect, an x of 5 gives 6 every time.
    if (useWorldPosition && pCamera) {
        // Only x follows the aspect ratio, so pivots placed sideways keep their
        // distance to the screen edges on wider or narrower screens.
        const float factor = pCamera->aspect / cDESIGN_ASPECT;
        showX *= factor;
        hideX *= factor;
    }
    pWorkingShowingPosition = {showX, showingPosition.y};
    pWorkingHiddenPosition = {hideX, hiddenPosition.y};
}

// Only the stored positions change here; the spring keeps its target until the next snap or spring
// call.
void clMenuPositionComponent::ChangeShowingPosition(const glm::vec3& newPos) {
    showingPosition = newPos;
    RecalculateOriginalPositions();
    UpdateWorkingTimePositionVariables();
}

void clMenuPositionComponent::ChangeHiddenPosition(const glm::vec3& newPos) {
    hiddenPosition = newPos;
    RecalculateOriginalPositions();
    UpdateWorkingTimePositionVariables();
}

void clMenuPositionComponent::SnapToShowingPosition() {
    SnapTo(pWorkingShowingPosition);
}
void clMenuPositionComponent::SnapToHiddenPosition() {
    SnapTo(pWorkingHiddenPosition);
}

void clMenuPositionComponent::SpringToShowingPosition(float delay) {
    SpringTo(pWorkingShowingPosition, delay);
}

void clMenuPositionComponent::SpringToHiddenPosition(float delay) {
    SpringTo(pWorkingHiddenPosition, delay);
}

bool clMenuPositionComponent::IsNearEnough() const {
    return springComponent && springComponent->IsInsideNearRadius();
}

void clMenuPositionComponent::SnapTo(const glm::vec2& working) {
    clSpring2D* spring = springComponent.get();
    if (spring == nullptr) {
        return;
    }
    spring->SetP0(working);
    spring->SetP1(working);
    processingSpring = true;
    PlaceAtSpring();
}

// p1 is left alone, so the move starts from wherever the element is now. A delay given during a
// move holds the element still until it has run out.
void clMenuPositionComponent::SpringTo(const glm::vec2& working, float delay) {
    clSpring2D* spring = springComponent.get();
    if (spring == nullptr) {
        return;
    }
    springDelay = delay;
    spring->SetP0(working);
    processingSpring = true;
}

// Needs a spring, which the callers check. The depth is that of showingPosition, even when hiding.
void clMenuPositionComponent::PlaceAtSpring() {
    const glm::vec2 p = springComponent->p1;
    transform().SetLocalPosition({p.x, p.y, showingPosition.z});
}

void clMenuPositionComponent::Update() {
    clSpring2D* spring = springComponent.get();
    if (processingSpring && spring != nullptr) {
        if (springDelay > 0.0f) {
            // With a delay of 0.05 and steps of 0.02 the rest is 0.03, then 0.01, then -0.01, so
            // the move starts on the third frame. The overshoot is discarded.
            springDelay -= clInterpolator::FrameStep(false);
            if (springDelay >= 0.0f) {
                return;
            }
            springDelay = 0.0f;
        }
        spring->Process();
        PlaceAtSpring();
        // Once the spring rests, Update stops writing the position until the next snap or spring
        // call.
        if (spring->IsIdle()) {
            processingSpring = false;
        }
    }
    // Each flag works once and is then cleared. If both are set, showing wins because it is
    // handled last.
    if (debugHide) {
        debugHide = false;
        SpringToHiddenPosition(0.0f);
    }
    if (debugShow) {
        debugShow = false;
        SpringToShowingPosition(0.0f);
    }
}
