#pragma once
// The scene: every live object, and the frame function that steps them.
//
// One frame, in this order (Frame()):
//   1. time        frame time, time scale, frame count
//   2. start       newly created components join the frame lists; pending Start() calls
//   3. fixed steps while the accumulated time holds a 0.02 s step (at most 5 a frame):
//                  FixedUpdate of all, the physics step, the trigger callbacks
//   4. update      Update of all
//   5. delayed     delayed calls, resumable routines, delayed destructions that are due
//   6. late update LateUpdate of all
//   7. render      every camera (nothing in headless runs)
//   8. GUI         OnGUI of all, then the GUI pass of the renderer
//   9. destroy     objects and components destroyed during the frame are removed
//
// Lists are never changed while they are walked: components created during a
// frame join at step 2 of the next one, and destruction only marks things
// until step 9. Hooks run only for components that are active and enabled.
//
// Each hook pass walks its own list: the components whose class has that hook
// (FrameHooksOf) and that are started, active and enabled, kept in creation
// order, so parked pool copies, bodies and colliders cost a frame nothing. One
// that becomes active during a pass is still reached in that pass when it
// comes later in the order, as if the pass had looked at every component.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace zx {

/// Steps the physics world; set by the physics layer (none in a bare scene).
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    virtual void Step(float dt) = 0;
    /// Delivers the trigger contacts that began during the last step.
    virtual void DispatchContacts() = 0;
};

/// Draws the scene; none in headless runs.
class RenderSystem {
public:
    virtual ~RenderSystem() = default;
    virtual void RenderCameras() = 0;
    /// Draws what the OnGUI pass queued.
    virtual void RenderGui() = 0;
};

class Scene {
public:
    /// The scene of the process.
    static Scene& Get();
    /// Destroys every object (their OnDestroy runs) and starts an empty scene.
    /// Time is reset too. Tests call it between cases.
    static void Reset();

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- objects ---------------------------------------------------------
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Marks the object and its subtree for destruction at the end of this frame,
    /// or after `delaySeconds` of scaled time.
    void Destroy(SceneObject* object, float delaySeconds = 0.0f);
    /// Removes one component at the end of this frame.
    void DestroyComponent(Component* component);
    /// Removes objects destroyed so far at once (what the end of a frame does).
    /// Called during a frame, it leaves them to the end of that frame.
    void FlushDestroyed();
    /// The components of `root` and its subtree take new places at the end of
    /// the frame order, as if created now: no pass calls them until they join
    /// again at the next start phase (Start does not run again). A pool that
    /// hands out a kept copy for a new run makes it step as a new copy would.
    void Renew(SceneObject& root);

    /// The first object called `name` (active or not); a path "/A/B" walks from a root.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const {
        for (const auto& object : objects_) {
            if (!object->IsDestroyed()) {
                if (T* t = object->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    /// Every component of type T on an object not destroyed, in creation order.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (!object->IsDestroyed()) {
                for (T* t : object->template GetComponents<T>()) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }
    size_t ObjectCount() const { return objects_.size(); }
    /// Every object, in creation order (checks read them; never change the list).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    size_t ComponentCount() const { return frameList_.size() + incoming_.size(); }
    /// Hook calls the frame passes have made since the scene began (what the passes cost).
    uint64_t HookCalls() const { return hookCalls_; }

    // --- delayed work ----------------------------------------------------
    /// Calls `fn` after `seconds` of scaled time; dropped when `owner` (if any) is gone.
    void Invoke(Component* owner, float seconds, std::function<void()> fn);
    /// A resumable routine: `step` runs in the delayed phase and returns the
    /// seconds to wait before its next run, or a negative value when it is done.
    void StartRoutine(Component* owner, std::function<float()> step);
    /// Cancels every delayed call and routine of `owner`.
    void CancelInvokes(Component* owner);

    // --- systems and application events ----------------------------------
    void SetPhysics(PhysicsSystem* physics) { physics_ = physics; }
    PhysicsSystem* physics() const { return physics_; }
    void SetRenderer(RenderSystem* renderer) { renderer_ = renderer; }
    RenderSystem* renderer() const { return renderer_; }
    void SendApplicationPause(bool paused);
    /// Sees every pause and resume SendApplicationPause is asked for, before the
    /// components do; false keeps it from them (a replay plays the recorded ones).
    void SetPauseHook(std::function<bool(bool paused)> hook) { pauseHook_ = std::move(hook); }
    /// Delivers a pause or resume to the components whatever the hook says.
    void DeliverApplicationPause(bool paused);

    /// How far the fixed steps are into their next step (seconds, below one step).
    double fixedStepPhase() const { return fixedAccumulator_; }
    void SetFixedStepPhase(double seconds) { fixedAccumulator_ = seconds; }
    /// Moves the scene's clock (Time::time) by `seconds`, with every delayed call
    /// and destruction, so what is due keeps its distance (a replay starts its run
    /// at the moment the record holds).
    void ShiftClock(double seconds);
    void SendApplicationQuit();

    /// One frame of `unscaledDt` seconds.
    void Frame(float unscaledDt);

    // --- used by SceneObject and Component -------------------------------
    bool InConstruction() const { return constructionDepth_ > 0; }
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    void OnComponentAdded(Component* component);
    void OnActivationChanged(SceneObject& object);
    void OnEnabledChanged(Component& component);

private:
    struct Delayed {
        double due;
        bool hasOwner;
        Ref<Component> owner;
        std::function<void()> call;      // a plain delayed call
        std::function<float()> routine;  // or a routine step
    };
    struct DelayedDestroy {
        double due;
        Ref<SceneObject> object;
    };

    void RunStarts();
    void JoinIncoming();
    void RunFixedSteps();
    void RunDelayed();
    void RunDestroy();
    // The components one hook pass walks, in creation order: every started,
    // active and enabled one whose class has the hook, plus some that stopped
    // since the last settle.
    struct HookList {
        explicit HookList(uint8_t bit) : hook(bit) {}
        uint8_t hook = 0;                  // its FrameHook bit
        std::vector<Component*> list;      // settled, in creation order
        std::vector<Component*> incoming;  // became runnable outside its pass
        // Became runnable during its pass, later in the order than the pass has
        // come: a heap, earliest first, that the pass merges into its walk.
        std::vector<Component*> ahead;
        bool stale = false;  // list holds components that stopped
    };
    static constexpr int kHookListCount = 4;

    template <class Hook>
    void ForEachLive(HookList& hooks, Hook hook);
    void JoinFrameList(Component* c);
    void NoteRunnable(Component& c);
    void NoteStopped(Component& c);
    static void Settle(HookList& hooks);
    static bool Runnable(const Component* c);
    static bool EarlierInFrame(const Component* a, const Component* b);
    static bool LaterInFrame(const Component* a, const Component* b);
    void AwakeIfReady(Component& c);
    void UpdateEnableState(Component& c);
    void MarkDestroyed(SceneObject& object);
    void Release(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> frameList_;  // every started-or-waiting component, in creation order
    HookList fixedUpdates_{kHookFixedUpdate};
    HookList updates_{kHookUpdate};
    HookList lateUpdates_{kHookLateUpdate};
    HookList guis_{kHookOnGUI};
    HookList* hookLists_[kHookListCount] = {&fixedUpdates_, &updates_, &lateUpdates_, &guis_};
    std::vector<Component*> incoming_;  // created (or renewed) since the last start phase
    std::vector<Component*> startQueue_;
    std::vector<Component*> awakeQueue_;  // filled while a template is being built
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Delayed> delayed_;
    std::vector<Delayed> delayedIncoming_;
    std::vector<DelayedDestroy> delayedDestroy_;
    PhysicsSystem* physics_ = nullptr;
    RenderSystem* renderer_ = nullptr;
    double fixedAccumulator_ = 0.0;
    std::function<bool(bool)> pauseHook_;
    uint64_t nextFrameOrder_ = 0;
    HookList* walking_ = nullptr;  // the list whose pass is running
    uint64_t walkOrder_ = 0;       // the place of the component a pass is calling
    uint64_t hookCalls_ = 0;
    int constructionDepth_ = 0;
    bool runningDelayed_ = false;
    bool rejoinPending_ = false;  // incoming_ holds renewed components
    bool inFrame_ = false;
};

}  // namespace zx
