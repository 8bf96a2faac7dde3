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
#include <type_traits>

#include "platform/Message.h"
#include "platform/Ref.h"

namespace zx {

class SceneObject;
class Transform;
class Collider;
class Component;

/// The per-frame hooks, one bit each: a frame pass walks only the components
/// whose class has its hook (FrameHooksOf), so a body, a collider or a marker
/// costs the passes nothing.
enum FrameHook : uint8_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
    kEveryFrameHook = 0x0F,
};

class Component {
public:
    Component() : handle_(HandleTable::Acquire()) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *owner_; }
    /// Inlined where SceneObject.h is included (its definition needs the object).
    inline Transform& transform() const;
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
    uint8_t hooks_ = kEveryFrameHook;  ///< the frame hooks its class has (FrameHooksOf)
    uint8_t listed_ = 0;               ///< the hook lists it is in (maybe stale)
    Handle handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;
    bool destroyed_ = false;
    bool enableNotified_ = false;  ///< OnEnable delivered and OnDisable not yet
    bool rejoining_ = false;       ///< renewed: joins the frame order again at the next start
    uint64_t frameOrder_ = 0;      ///< place in the hook passes: creation order
};

namespace detail {
// True when T inherits Component's empty hook. A hook T cannot be asked about
// (a private override) counts as one it has.
template <class T>
concept KeepsEmptyFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <class T>
concept KeepsEmptyUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <class T>
concept KeepsEmptyLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
template <class T>
concept KeepsEmptyOnGUI = requires {
    requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
};
}  // namespace detail

/// The frame hooks class T overrides (anywhere between Component and T), known
/// when the component is added.
template <class T>
constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (!detail::KeepsEmptyFixedUpdate<T>) {
        hooks |= kHookFixedUpdate;
    }
    if constexpr (!detail::KeepsEmptyUpdate<T>) {
        hooks |= kHookUpdate;
    }
    if constexpr (!detail::KeepsEmptyLateUpdate<T>) {
        hooks |= kHookLateUpdate;
    }
    if constexpr (!detail::KeepsEmptyOnGUI<T>) {
        hooks |= kHookOnGUI;
    }
    return hooks;
}

}  // namespace zx

// Component::transform() reads the owner, so its inline definition comes with the
// object's (a file that includes this one gets both).
#include "platform/SceneObject.h"
