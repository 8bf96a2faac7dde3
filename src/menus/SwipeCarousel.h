#pragma once
// A one-finger carousel. Equally spaced blocks hang under a child "Cursor";
// the finger drags the cursor along one axis and on release the row glides
// to a block chosen from where it was let go and how hard it was flung. Blocks
// shrink away from the centre and are switched off beyond
// `scaleInvisibleDistance`. At rest (`isIdle`) no block is touched.
//
// While some swipe control has the finger, the menu buttons take no input
// (SwipeControlHasInputLock), so a drag that passes over a button never
// presses it. Needs a 2D collider on its object; the object is moved to the
// "SwipeControl" layer.
//
// Two rules of the game's own where the fling rule has nothing to say: a touch
// that barely moves is a tap, and a tap on a block that is not centred brings
// that block to the centre; a drag made with the mouse moves the row by the
// blocks it covered, a block for every step dragged and one more from a third
// of a step on, without a fling. With a screenToSwipeRatio of FingerRatio()
// the blocks follow the finger point for point.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Notifications.h"
#include "menus/SwipeBlock.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class SwipeCarousel : public zx::Component {
public:
    enum ScaleMode : int32_t {
        ScaleDefault = 0,  ///< half size at scaleDownDistance, nothing at scaleInvisibleDistance
        ScaleBorder = 1,   ///< full size up to scaleDownDistance, then down to nothing
        ScaleNone = 2,     ///< scales left alone
    };

    bool verticalControl = false;  ///< false: a row along x; true: a column along y
    bool isInputEnabled = true;
    bool touchEventsEnabled = false;
    NotificationName touchDownNotification;
    NotificationName touchUpNotification;
    glm::vec2 blockSize{0.0f};
    glm::vec2 blockSpacing{0.0f};
    float overSwipeTolerance = 1.0f;
    float screenToSwipeRatio = 0.01f;  ///< cursor units per screen pixel of drag
    float momentumDecay = 0.85f;
    float momentumAcc = 0.0001f;
    float momentumIndexFlingMultiplier = 0.005f;
    float autoControlMaxSpeed = 7.0f;     ///< glide rate at the start of a glide, per second
    float autoControlAccelFactor = 0.5f;  ///< growth of the glide rate, per second
    float autoControlSnapDistance = 0.008f;
    ScaleMode scaleMode = ScaleDefault;
    glm::vec2 scalePivotOffset{0.0f};
    float scaleDownDistance = 4.0f;
    float scaleInvisibleDistance = 5.0f;
    int32_t hintMinIndex = 0;  ///< leading blocks that cannot be centred
    int32_t hintMaxIndex = 0;  ///< trailing blocks that cannot be centred
    std::vector<zx::Ref<SwipeBlock>> blocks;
    zx::Ref<zx::Camera> camera;
    zx::Ref<zx::SceneObject> cursor;
    bool isRollOverStateOn = false;  ///< the finger is on the control
    bool cursorAutoControl = false;  ///< gliding towards cursorTargetPosition
    bool isIdle = true;
    float cursorMax = 0.0f;  ///< cursor position that centres the first reachable block
    float cursorMin = 0.0f;  ///< cursor position that centres the last reachable block
    glm::vec2 lastScreenTouchPosition{0.0f};
    float momentum = 0.0f;
    glm::vec3 cursorTargetPosition{0.0f};
    float autoControlCurrentSpeed = 0.0f;
    float poolActiveIndexIntervalAcc = 0.0f;
    int32_t activeIndex = 0;
    bool poolActiveIndex = false;  ///< refresh activeIndex every 0.05 s while moving
    int32_t layerMaskSwipeControl = 0;

    static zx::Ref<SwipeCarousel> lastKnownInstance;
    static bool swipeControlHasGrip;

    /// Farthest a touch may travel, in screen pixels, and still be a tap.
    static constexpr float kTapTravel = 12.0f;
    /// The share of a step a mouse drag must cover to bring the next block in.
    static constexpr float kMouseStepShare = 0.35f;

    /// True while some swipe control has the finger; false once the last created one is gone.
    static bool SwipeControlHasInputLock();
    /// The screenToSwipeRatio with which the cursor moves exactly as far as the
    /// finger under a menu camera of this orthographic size (half its height in units).
    static float FingerRatio(float orthographicSize) { return 2.0f * orthographicSize / 768.0f; }
    /// The block whose laid-out shape (at its present scale) holds the world point, or -1.
    int32_t BlockAt(const glm::vec2& worldPoint) const;
    int32_t GetActiveIndex() const { return activeIndex; }
    /// Glides to block `idx`; ignored outside the blocks.
    void TravelToBlockIndex(int32_t idx);
    /// Jumps to block `idx` at once; the next frame settles the active index.
    void SnapToBlockIndex(int32_t idx);
    /// A new empty block object, or nullptr.
    SwipeBlock* AppendBlock();
    /// Adds an object that carries a block script; nullptr (and a log line) otherwise.
    SwipeBlock* AppendCustomBlock(zx::SceneObject* vGo);

    /// The block whose world position along the axis is nearest the control's; -1 without
    /// blocks.
    int32_t NearestIndex() const;

    void Awake() override;
    void Update() override;

private:
    float Step() const;
    float Axis(const glm::vec3& v) const { return verticalControl ? v.y : v.x; }
    void LayOutBlocks();
    SwipeBlock* Adopt(SwipeBlock* block);
    void DragStep(const glm::vec2& p, float dt);
    void GlideStep(float dt);
    void ReleaseStep();
    /// Keeps the cursor within the tolerance beyond the ends; zeroes the momentum when it acts.
    float Cap(float c);
    void UpdateBlockScales();
    void SetCursorAxis(float c);

    zx::Ref<zx::Collider2D> collider_;
    // The contact under way, for the tap rule and the mouse rule of the release.
    glm::vec2 contactStart_{0.0f};
    float contactTravel_ = 0.0f;
    bool contactByMouse_ = false;
    bool releasePending_ = false;
    float contactStartCursor_ = 0.0f;
    int32_t contactStartIndex_ = 0;
};
