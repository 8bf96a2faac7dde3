#pragma once
// A behaviour attached to a scene object. The scene calls the hooks in the
// frame order written once in Scene.h:
//
//   Awake       once, when the component first becomes active (after the whole
//               template it belongs to has been built)
//   OnEnable    each time it becomes active and enabled
//   Start       once, before its first frame step
//   FixedUpdate each fixed step (0.02 s), before the physics step
//   Update      each frame
//   LateUpdate  each frame, after every Update and the delayed calls
//   OnGUI       each frame, in the immediate-mode GUI pass
//   OnDisable   each time it stops being active and enabled
//   OnDestroy   once, at the end of the frame in which it was destroyed
//
// Components are owned by their scene object; hold them through Ref<T>.

#include <cstdint>
#include <string_view>

#include "platform/Message.h"
#include "platform/Ref.h"

namespace zx {

class SceneObject;
class Transform;
class Collider;

class Component {
public:
    Component() : handle_(HandleTable::Acquire()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Handle GetHandle() const { return handle_; }

    bool enabled() const { return enabled_; }
    /// Switches per-frame hooks on or off; OnEnable/OnDisable follow when the object is active.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    bool HasStarted() const { return started_; }

    // --- hooks -----------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// A trigger collider started touching one of this object's colliders.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Handlers by name of this class (see Message.h); nullptr when it has none.
    virtual const MessageTable* GetMessageTable() const { return nullptr; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner_ = nullptr;
    Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;
    bool destroyed_ = false;
    bool enableNotified_ = false;  ///< OnEnable delivered and OnDisable not yet
    bool inRunnable_ = false;      ///< listed for the hook passes (maybe stale)
    uint64_t frameOrder_ = 0;      ///< place in the hook passes: creation order
};

}  // namespace zx
