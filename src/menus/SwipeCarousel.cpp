/*
 * Scrolls blocks by moving their shared parent, the cursor, and measures everything against the
 * control's own position. Awake must run first, because it creates the cursor that the frame code
 * depends on. From then on Update picks one of three steps: DragStep while the finger is on the
 * control, ReleaseStep once it is gone, and GlideStep after ReleaseStep has set a target through
 * TravelToBlockIndex. The flags cursorAutoControl and isIdle carry that state between frames. The
 * grip flag is static, so it is shared by all swipe controls.
 */
#include "menus/SwipeCarousel.h"

#include <algorithm>
#include <cmath>

#include "core/NotificationBus.h"
#include "menus/MenuManager.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "util/Interpolator.h"

zx::Ref<SwipeCarousel> SwipeCarousel::lastKnownInstance;
bool SwipeCarousel::swipeControlHasGrip = false;

namespace {

constexpr float kActiveIndexInterval = 0.05f;
constexpr float kMinDenominator = 0.0001f;

// Replaces just an exact zero, so a zero step or a zero-width fade zone gives a large finite
// quotient instead of a division by zero.
float SafeDenominator(float d) {
    return d == 0.0f ? kMinDenominator : d;
}

}  // namespace

// The grip flag is normally cleared by a control's Update. A control destroyed in mid-drag never
// gets there, so the flag is dropped here once the last created control is gone; otherwise the
// lock would stay on.
bool SwipeCarousel::SwipeControlHasInputLock() {
    if (!lastKnownInstance) {
        swipeControlHasGrip = false;
    }
    return swipeControlHasGrip;
}

// The cursor is created before the blocks are parented to it, and the layout follows because it
// writes local positions. A missing camera or collider is only logged: the finger test then fails
// every time, so the row cannot be dragged, but glides still work.
void SwipeCarousel::Awake() {
    camera = MenuManager::MenuCamera();
    if (!camera) {
        zx::Log::Line("ERROR: No Menu Camera Found!");
    }
    isRollOverStateOn = false;
    cursorAutoControl = false;
    isIdle = true;
    cursor = zx::Scene::Get().CreateObject("Cursor", &transform());
    cursor->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Given for the 3:4 screen's height: the menu view keeps its width on taller screens,
    // so a drag moves the carousel as far on every phone.
    screenToSwipeRatio *= 768.0f / static_cast<float>(zx::Screen::kDesignHeight);
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (SwipeBlock* block = blocks[i].get()) {
            block->index = static_cast<int32_t>(i);
            block->blockSize = blockSize;
            block->transform().SetParent(&cursor->transform(), false);
        }
    }
    LayOutBlocks();
    poolActiveIndexIntervalAcc = 0.0f;
    activeIndex = 0;
    const int layer = zx::Layers::NameToLayer("SwipeControl");
    if (layer >= 0) {
        gameObject().layer = layer;
        layerMaskSwipeControl = 1 << layer;
    }
    collider_ = gameObject().GetComponent<zx::Collider2D>();
    if (!collider_) {
        zx::Log::Line("ERROR: clSwipeControl needs a 2D collider on " + gameObject().name());
    }
    lastKnownInstance = this;
}

// Distance between the centres of neighbouring blocks: a width of 3 with a spacing of 1 gives 4.
float SwipeCarousel::Step() const {
    return verticalControl ? blockSize.y + blockSpacing.y : blockSize.x + blockSpacing.x;
}

// Places block i at i steps from the cursor's origin and derives the cursor's end positions. A
// null entry keeps its slot, leaving a gap, so list index and position stay in step. Each block's
// own z is preserved.
void SwipeCarousel::LayOutBlocks() {
    const float step = Step();
    const int32_t n = static_cast<int32_t>(blocks.size());
    for (int32_t i = 0; i < n; ++i) {
        SwipeBlock* block = blocks[static_cast<size_t>(i)].get();
        if (block == nullptr) {
            continue;
        }
        const float z = block->transform().localPosition().z;
        const glm::vec3 p = verticalControl ? glm::vec3(0.0f, -static_cast<float>(i) * step, z)
                                            : glm::vec3(static_cast<float>(i) * step, 0.0f, z);
        block->transform().SetLocalPosition(p);
        block->originalPosition = p;
    }
    // A row moves the cursor towards -x to bring later blocks in, a column towards +y.
    const float sign = verticalControl ? 1.0f : -1.0f;
    cursorMax = 0.0f;
    if (hintMinIndex != 0 && n > 0) {
        const int32_t m = std::min(hintMinIndex, n - 1);
        cursorMax = sign * static_cast<float>(m) * step;
    }
    // The trailing hint shortens the reachable range. With 5 blocks and a hint of 2, the last
    // block that can be centred is 5 - 1 - 2 = 2; a hint of 4 or more leaves block 0. For a row
    // with a step of 4 the first case gives cursorMin = -8, for a column +8.
    cursorMin = 0.0f;
    if (n > 0) {
        int32_t last = n - 1;
        if (hintMaxIndex >= n - 1) {
            last = 0;
        } else if (hintMaxIndex >= 1) {
            last = n - 1 - hintMaxIndex;
        }
        cursorMin = sign * static_cast<float>(last) * step;
    }
}

// Compares world positions, so it follows the cursor wherever a drag or glide has put it. The
// strict comparison lets the earlier block win a tie. Switched-off blocks count too; -1 means
// there is no block at all.
int32_t SwipeCarousel::NearestIndex() const {
    const float own = Axis(transform().position());
    int32_t best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const SwipeBlock* block = blocks[i].get();
        if (block == nullptr) {
            continue;
        }
        const float d = std::fabs(Axis(block->transform().position()) - own);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = d;
        }
    }
    return best;
}

// Disabling input stops the whole control, glides included, since nothing below runs.
void SwipeCarousel::Update() {
    if (!isInputEnabled || !cursor) {
        return;
    }
    // 1. Finger test. While a control has the grip only swipe controls are asked, so a
    // popup or button drawn over the row cannot steal a drag that is under way.
    bool on = false;
    bool lifted = false;
    glm::vec2 screen{0.0f};
    zx::Camera* view = camera.get();
    const int mask = swipeControlHasGrip ? layerMaskSwipeControl : zx::Physics2D::kAllLayers;
    auto isOnControl = [&](const glm::vec2& at) {
        if (view == nullptr || !collider_) {
            return false;
        }
        const glm::vec3 world = view->ScreenToWorldPoint({at, 0.0f});
        // The point test must return this very collider, so another collider found at the same
        // point blocks a new contact.
        return zx::Physics2D::OverlapPoint({world.x, world.y}, mask) == collider_.get();
    };
    if (zx::Input::touchCount() > 0) {
        const zx::Touch touch = zx::Input::GetTouch(0);
        screen = touch.position;
        on = isOnControl(screen);
        // On the frame of the lift the finger still counts as on the control, so the drag takes
        // its last movement now and the release is handled on a later frame, when the contact is
        // gone.
        lifted = on && touch.phase == zx::TouchPhase::Ended;
    }
    bool byMouse = false;
    if (zx::Input::IsDesktopDevice() && zx::Input::GetMouseButton(0)) {
        screen = zx::Input::mousePosition();
        byMouse = isOnControl(screen);
        on = byMouse || on;
    }

    // 2. The finger in the cursor's space.
    const glm::vec3 local = cursor->transform().InverseTransformPoint({screen, 0.0f});
    const glm::vec2 p{local.x, local.y};

    // 3. Contact.
    if (on) {
        // A new contact takes over from a running glide. Storing the present finger position makes
        // the first drag delta zero, so the row does not jump. Start position, start block and
        // input kind are kept for ReleaseStep, which needs them after the finger is gone.
        swipeControlHasGrip = true;
        if (!isRollOverStateOn) {
            isRollOverStateOn = true;
            cursorAutoControl = false;
            isIdle = false;
            lastScreenTouchPosition = p;
            contactStart_ = screen;
            contactTravel_ = 0.0f;
            contactByMouse_ = byMouse;
            releasePending_ = true;
            contactStartCursor_ = Axis(cursor->transform().localPosition());
            contactStartIndex_ = std::max(NearestIndex(), 0);
            if (touchEventsEnabled && !touchDownNotification.Empty()) {
                NotificationBus::PostNotification(this, touchDownNotification);
            }
        } else if (lifted && touchEventsEnabled && !touchUpNotification.Empty()) {
            NotificationBus::PostNotification(this, touchUpNotification);
        }
    } else {
        isRollOverStateOn = false;
        swipeControlHasGrip = false;
    }

    // 4. Move.
    const float dt = Interpolator::FrameStep(false);
    // ReleaseStep ends by setting cursorAutoControl, so it runs once per release and the glide
    // takes over on the next frame. It also runs on the first frame after Awake and after a snap,
    // where the flag is false without a touch; that settles the row on a block.
    if (cursorAutoControl) {
        if (!isIdle) {
            GlideStep(dt);
        }
    } else if (isRollOverStateOn) {
        // Keeps the farthest distance from the start, not the present one, so a finger that
        // wanders off and comes back is not taken for a tap.
        contactTravel_ = std::max(contactTravel_, glm::length(screen - contactStart_));
        DragStep(p, dt);
    } else {
        ReleaseStep();
    }

    // 5. Active index while moving.
    if (poolActiveIndex) {
        // Leaving early at rest loses nothing: GlideStep has already set the active index and the
        // block sizes when it stopped.
        if (isIdle) {
            return;
        }
        poolActiveIndexIntervalAcc += dt;
        if (poolActiveIndexIntervalAcc > kActiveIndexInterval) {
            poolActiveIndexIntervalAcc = 0.0f;
            activeIndex = NearestIndex();
        }
    }

    // 6. Scales.
    if (!isIdle) {
        UpdateBlockScales();
    }
}

void SwipeCarousel::SetCursorAxis(float c) {
    glm::vec3 position = cursor->transform().localPosition();
    if (verticalControl) {
        position.y = c;
    } else {
        position.x = c;
    }
    position.z = 0.0f;
    cursor->transform().SetLocalPosition(position);
}

// The two directions mirror each other because a column's later blocks lie towards larger cursor
// values, making cursorMax the smaller number there. With three blocks, a step of 2 and a
// tolerance of 1, a row may move within -5 to 1 and a column within -1 to 5.
float SwipeCarousel::Cap(float c) {
    const float t = overSwipeTolerance;
    if (!verticalControl) {
        if (c > cursorMax + t) {
            c = cursorMax + t;
            momentum = 0.0f;
        } else if (c < cursorMin - t) {
            c = cursorMin - t;
            momentum = 0.0f;
        }
    } else {
        if (c < cursorMax - t) {
            c = cursorMax - t;
            momentum = 0.0f;
        } else if (c > cursorMin + t) {
            c = cursorMin + t;
            momentum = 0.0f;
        }
    }
    return c;
}

void SwipeCarousel::DragStep(const glm::vec2& p, float dt) {
    glm::vec2 delta = p - lastScreenTouchPosition;
    if (verticalControl) {
        delta.x = 0.0f;
    } else {
        delta.y = 0.0f;
    }
    const float c = Axis(cursor->transform().localPosition()) +
                    (verticalControl ? delta.y : delta.x) * screenToSwipeRatio;
    const float step = dt == 0.0f ? kMinDenominator : dt;
    // One of the two deltas is already zero, so the sum is the movement along the axis. With the
    // default factors a steady 600 pixels per second settles near 0.34, and a finger held still
    // loses 15 percent per frame. This comes before Cap, so that running into an end leaves the
    // momentum at zero.
    momentum = (momentum + (delta.x + delta.y) / step * momentumAcc) * momentumDecay;
    SetCursorAxis(Cap(c));
    lastScreenTouchPosition = p;
}

// Covers a share of the remaining gap each frame: at a rate of 7 and a frame of 0.02 s that is 14
// percent. The gap alone would never quite close, hence the snap distance.
void SwipeCarousel::GlideStep(float dt) {
    const float t = Axis(cursorTargetPosition);
    float c = Axis(cursor->transform().localPosition());
    c += (t - c) * autoControlCurrentSpeed * dt;
    if (std::fabs(t - c) < autoControlSnapDistance) {
        c = t;
        isIdle = true;
        // The cursor must be in its final place first, because both the nearest index and the
        // scales are read from the blocks' world positions.
        SetCursorAxis(c);
        activeIndex = NearestIndex();
        // At rest the blocks keep the sizes of where the row stopped.
        UpdateBlockScales();
    }
    c = Cap(c);
    autoControlCurrentSpeed += autoControlAccelFactor * dt;
    SetCursorAxis(c);
}

// The tested area shrinks with the block's scale: a block 4 wide at half scale reaches 1 to either
// side. Edges count as inside, switched-off blocks are skipped, and the first match wins where
// blocks overlap.
int32_t SwipeCarousel::BlockAt(const glm::vec2& worldPoint) const {
    for (size_t i = 0; i < blocks.size(); ++i) {
        const SwipeBlock* block = blocks[i].get();
        if (block == nullptr || !block->gameObject().activeInHierarchy()) {
            continue;
        }
        const glm::vec3 at = block->transform().position();
        const glm::vec3 scale = block->transform().lossyScale();
        const glm::vec2 half = block->blockSize * 0.5f * glm::vec2(scale.x, scale.y);
        if (std::fabs(worldPoint.x - at.x) <= half.x && std::fabs(worldPoint.y - at.y) <= half.y) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Picks the block to glide to, trying in order a tap, a mouse drag, a row let go beyond an end,
// and a fling. The first two apply only right after a contact, which releasePending_ marks.
void SwipeCarousel::ReleaseStep() {
    const int32_t n = static_cast<int32_t>(blocks.size());
    const float c = Axis(cursor->transform().localPosition());
    const int32_t k0 = NearestIndex();
    if (releasePending_) {
        releasePending_ = false;
        // A tap on a block beside the centre brings it there.
        zx::Camera* view = camera.get();
        if (contactTravel_ <= kTapTravel && view != nullptr) {
            const glm::vec3 world = view->ScreenToWorldPoint({contactStart_, 0.0f});
            const int32_t tapped = BlockAt({world.x, world.y});
            // A tap on the block already nearest the centre is not handled here and falls through
            // to the rules below.
            if (tapped >= 0 && tapped != k0) {
                TravelToBlockIndex(tapped);
                cursorAutoControl = true;
                return;
            }
        }
        // A mouse drag moves the row by the blocks it covered, without a fling.
        if (contactByMouse_ && n > 0) {
            momentum = 0.0f;
            // Counts from the block at the start of the contact, since the nearest one has already
            // shifted with the drag. Adding 0.65 before rounding down gives 0 blocks for 0.3
            // steps, 1 for 0.4 and 2 for 1.4.
            const float covered = (c - contactStartCursor_) / SafeDenominator(Step());
            const int32_t moved =
                static_cast<int32_t>(std::floor(std::fabs(covered) + (1.0f - kMouseStepShare)));
            // A row brings later blocks in towards -x, a column towards +y.
            const bool later = verticalControl ? covered > 0.0f : covered < 0.0f;
            const int32_t target = contactStartIndex_ + (later ? moved : -moved);
            TravelToBlockIndex(std::clamp(target, 0, n - 1));
            cursorAutoControl = true;
            return;
        }
    }
    int32_t target = 0;
    if (!verticalControl) {
        // Beyond an end the outermost block is requested even if the hints make it unreachable;
        // TravelToBlockIndex then pulls the target back to the end position.
        if (c > cursorMax) {
            target = 0;
        } else if (c < cursorMin) {
            target = n - 1;
        } else {
            // nearbyint rounds halves to even in the default rounding mode.
            const int32_t e =
                static_cast<int32_t>(std::nearbyint(std::fabs(momentum) * 10.0f / 5.0f));
            // Negative momentum means the row was moving towards later blocks. A momentum of 0.34
            // gives 0.68, rounded to 1 block past the nearest; 0.2 gives 0.4 and stays.
            target = momentum < 0.0f ? k0 + e : k0 - e;
        }
    } else {
        if (c < cursorMax) {
            target = 0;
        } else if (c > cursorMin) {
            target = n - 1;
        } else {
            // Columns use the adjustable multiplier instead of the row's fixed factor. At its
            // default of 0.005 a momentum of 20 advances one block.
            const int32_t e = static_cast<int32_t>(
                std::nearbyint(std::fabs(momentum) * 10.0f * momentumIndexFlingMultiplier));
            target = momentum > 0.0f ? k0 + e : k0 - e;
        }
    }
    // With no blocks this yields -1, which TravelToBlockIndex ignores.
    target = std::min(std::max(target, 0), n - 1);
    TravelToBlockIndex(target);
    cursorAutoControl = true;
}

// Only sets up the glide; GlideStep does the moving. Centring a block means shifting the cursor by
// the opposite of the block's laid-out position. The hints then limit the target: five blocks in a
// row, a step of 2 and a trailing hint of 1 turn a request for block 4 from -8 into -6.
void SwipeCarousel::TravelToBlockIndex(int32_t idx) {
    if (idx < 0 || idx >= static_cast<int32_t>(blocks.size())) {
        return;
    }
    SwipeBlock* block = blocks[static_cast<size_t>(idx)].get();
    if (block == nullptr) {
        return;
    }
    cursorTargetPosition = -block->originalPosition;
    if (hintMinIndex != 0 || hintMaxIndex != 0) {
        float& axis = verticalControl ? cursorTargetPosition.y : cursorTargetPosition.x;
        if (!verticalControl) {
            if (axis > cursorMax) {
                axis = cursorMax;
                momentum = 0.0f;
            } else if (axis < cursorMin) {
                axis = cursorMin;
                momentum = 0.0f;
            }
        } else {
            if (axis < cursorMax) {
                axis = cursorMax;
                momentum = 0.0f;
            } else if (axis > cursorMin) {
                axis = cursorMin;
                momentum = 0.0f;
            }
        }
    }
    cursorAutoControl = true;
    isIdle = false;
    autoControlCurrentSpeed = autoControlMaxSpeed;
}

// Does nothing before Awake has made the cursor. Clearing cursorAutoControl sends the next Update
// through ReleaseStep, whose zero-length glide sets activeIndex. The hints are not applied here,
// so a row snapped to an unreachable block glides back to the nearest end.
void SwipeCarousel::SnapToBlockIndex(int32_t idx) {
    if (!cursor || idx < 0 || idx >= static_cast<int32_t>(blocks.size())) {
        return;
    }
    SwipeBlock* block = blocks[static_cast<size_t>(idx)].get();
    if (block == nullptr) {
        return;
    }
    cursorTargetPosition = -block->originalPosition;
    cursor->transform().SetLocalPosition(cursorTargetPosition);
    cursorAutoControl = false;
    momentum = 0.0f;
    // The row is in place at once, and so are its blocks' sizes: a glide of no
    // length after the snap ends idle before it would size them.
    UpdateBlockScales();
}

void SwipeCarousel::UpdateBlockScales() {
    const float own =
        Axis(transform().position()) + (verticalControl ? scalePivotOffset.y : scalePivotOffset.x);
    const float near = scaleDownDistance;
    const float far = scaleInvisibleDistance;
    for (const auto& ref : blocks) {
        SwipeBlock* block = ref.get();
        if (block == nullptr) {
            continue;
        }
        zx::SceneObject& object = block->gameObject();
        const float d = std::fabs(own - Axis(block->transform().position()));
        if (d > far) {
            object.SetActive(false);
            continue;
        }
        object.SetActive(true);
        float s = 0.0f;
        // Checked after the switching, so blocks out of range are still turned off in this mode.
        if (scaleMode == ScaleNone) {
            continue;
        }
        if (d <= near) {
            const float u = std::clamp(d / SafeDenominator(near), 0.0f, 1.0f);
            s = scaleMode == ScaleDefault ? 0.5f + 0.5f * (1.0f - u) : 1.0f;
        } else {
            const float u = std::clamp((d - near) / SafeDenominator(far - near), 0.0f, 1.0f);
            s = scaleMode == ScaleDefault ? 0.5f * (1.0f - u) : 1.0f - u;
        }
        block->transform().SetLocalScale(glm::vec3(s));
    }
}

// Before Awake there is no cursor yet; the block is just stored, and Awake parents it later. It
// must be in the list before the layout runs, which also recomputes the end positions for the
// longer row.
SwipeBlock* SwipeCarousel::Adopt(SwipeBlock* block) {
    block->blockSize = blockSize;
    block->index = static_cast<int32_t>(blocks.size());
    if (cursor) {
        block->transform().SetParent(&cursor->transform(), false);
    }
    blocks.emplace_back(block);
    LayOutBlocks();
    return block;
}

SwipeBlock* SwipeCarousel::AppendBlock() {
    zx::SceneObject* object =
        zx::Scene::Get().CreateObject("SwipeBlock" + std::to_string(blocks.size()));
    SwipeBlock* block = object->AddComponent<SwipeBlock>();
    if (block == nullptr) {
        zx::Log::Line("ERROR: Unable to attach swipe control block script do block: " +
                      object->name());
        return nullptr;
    }
    return Adopt(block);
}

SwipeBlock* SwipeCarousel::AppendCustomBlock(zx::SceneObject* vGo) {
    if (vGo == nullptr) {
        zx::Log::Line("ERROR: Cannot add a null object to the swipe control!");
        return nullptr;
    }
    SwipeBlock* block = vGo->GetComponent<SwipeBlock>();
    if (block == nullptr) {
        zx::Log::Line("ERROR: Unable to get swipe control block script from object: " +
                      vGo->name());
        return nullptr;
    }
    return Adopt(block);
}
