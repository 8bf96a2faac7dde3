/*
 * Owns the objects of the running game and drives their components through Awake, OnEnable, Start,
 * the hooks of each frame, OnDisable and OnDestroy. A new component waits in incoming_ until
 * JoinIncoming gives it a number in the frame order; once started it enters one list per hook,
 * sorted by that number. Destroying only sets a flag and queues; RunDestroy calls the last hooks,
 * takes the raw pointers out of the lists and then frees. Until then the lists may hold flagged
 * components, so the walks test Runnable or IsLive first.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/Log.h"
#include "platform/Time.h"

namespace zx {
namespace {

std::unique_ptr<Scene>& Current() {
    static std::unique_ptr<Scene> scene;
    return scene;
}

bool IsLive(const Component* c) {
    return !c->IsDestroyed() && !c->gameObject().IsDestroyed();
}

}  // namespace

Scene& Scene::Get() {
    if (!Current()) {
        Current() = std::make_unique<Scene>();
    }
    return *Current();
}

void Scene::Reset() {
    if (Current()) {
        Scene& old = *Current();
        // Marking the roots is enough, since MarkDestroyed goes down to the children. The hooks
        // run while the old scene is still the current one, so a hook that calls Get reaches it
        // and not a fresh scene.
        for (const auto& object : old.objects_) {
            if (object->transform().parent() == nullptr) {
                old.MarkDestroyed(*object);
            }
        }
        old.RunDestroy();
        old.delayed_.clear();
        old.delayedIncoming_.clear();
        Current().reset();
    }
    Time::Reset();
    Current() = std::make_unique<Scene>();
}

Scene::Scene() = default;

Scene::~Scene() {
    // Objects still alive when the scene goes away are freed without hooks.
    for (HookList* hooks : hookLists_) {
        hooks->list.clear();
        hooks->incoming.clear();
        hooks->ahead.clear();
    }
    frameList_.clear();
    incoming_.clear();
    objects_.clear();
}

// --- objects -------------------------------------------------------------

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name))));
    SceneObject* object = objects_.back().get();
    if (parent != nullptr) {
        object->transform().SetParent(parent, false);
    }
    return object;
}

void Scene::Destroy(SceneObject* object, float delaySeconds) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    if (delaySeconds > 0.0f) {
        // Due on the scaled game clock, so the wait stands still while timeScale is 0. The Ref
        // reads as empty if the object goes earlier by another way.
        delayedDestroy_.push_back({Time::time + delaySeconds, Ref<SceneObject>(object)});
        return;
    }
    MarkDestroyed(*object);
}

// Flags the object and its subtree and queues them parent first; hooks and freeing wait for
// RunDestroy. An object already flagged is not entered again, so none is queued twice.
void Scene::MarkDestroyed(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    object.destroyed_ = true;
    destroyQueue_.push_back(&object);
    for (Transform* child : object.transform().children()) {
        MarkDestroyed(child->gameObject());
    }
}

void Scene::DestroyComponent(Component* component) {
    if (component == nullptr || component->destroyed_) {
        return;
    }
    component->destroyed_ = true;
    componentDestroyQueue_.push_back(component);
}

void Scene::FlushDestroyed() {
    // Inside a frame a hook or a routine may still be running on something in
    // the queue, and the lists may be mid-walk: the end of the frame frees them.
    if (inFrame_) {
        return;
    }
    RunDestroy();
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    if (!nameOrPath.starts_with('/')) {
        for (const auto& object : objects_) {
            if (!object->IsDestroyed() && object->name() == nameOrPath) {
                return object.get();
            }
        }
        return nullptr;
    }
    // A path: the first part names a root, the rest walk down the children.
    std::string_view rest = nameOrPath.substr(1);
    size_t slash = rest.find('/');
    std::string_view rootName = rest.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || object->transform().parent() != nullptr ||
            object->name() != rootName) {
            continue;
        }
        Transform* at = &object->transform();
        // For "/A/B/C" the root name is "A" and the tail starts as "B/C", losing one part per
        // turn. For "/A" the tail is empty and the root itself is the answer. If a part is not
        // found, the next root of the same name is tried.
        std::string_view tail = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
        while (at != nullptr && !tail.empty()) {
            size_t next = tail.find('/');
            at = at->FindChild(tail.substr(0, next));
            tail = next == std::string_view::npos ? "" : tail.substr(next + 1);
        }
        if (at != nullptr && !at->gameObject().IsDestroyed()) {
            return &at->gameObject();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->tag == tag) {
            return object.get();
        }
    }
    return nullptr;
}

// --- component life ------------------------------------------------------

void Scene::OnComponentAdded(Component* component) {
    // Awake may run inside this call, but the place in the frame order comes only at the next
    // JoinIncoming.
    incoming_.push_back(component);
    AwakeIfReady(*component);
}

void Scene::AwakeIfReady(Component& c) {
    if (c.awoken_ || c.destroyed_ || !c.owner_->activeInHierarchy() || c.owner_->IsDestroyed()) {
        return;
    }
    if (InConstruction()) {
        if (!c.awakeQueued_) {
            c.awakeQueued_ = true;
            awakeQueue_.push_back(&c);
        }
        return;
    }
    // Set before the call, so that an Awake that switches its own object off and on does not run
    // twice.
    c.awoken_ = true;
    c.Awake();
    UpdateEnableState(c);
}

void Scene::EndConstruction() {
    if (--constructionDepth_ > 0) {
        return;
    }
    std::vector<Component*> queue;
    // Swapped out, because an Awake may start another construction that fills the queue anew. The
    // flags are all cleared before the first Awake, so a component of this batch can be queued
    // again.
    queue.swap(awakeQueue_);
    for (Component* c : queue) {
        c->awakeQueued_ = false;
    }
    for (Component* c : queue) {
        AwakeIfReady(*c);
    }
}

// Compares what the component should be with what it was last told, and calls OnEnable or
// OnDisable only on a difference, so a repeated call does nothing.
void Scene::UpdateEnableState(Component& c) {
    bool should = c.awoken_ && c.enabled_ && !c.destroyed_ && !c.owner_->IsDestroyed() &&
                  c.owner_->activeInHierarchy();
    if (should && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.OnEnable();
        // OnEnable may have switched the component off again, so the flag is read once more.
        if (!c.started_ && !c.startQueued_ && c.enableNotified_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
        NoteRunnable(c);
    } else if (!should && c.enableNotified_) {
        c.enableNotified_ = false;
        NoteStopped(c);
        c.OnDisable();
    }
}

void Scene::OnActivationChanged(SceneObject& object) {
    const size_t count = object.components_.size();
    for (size_t i = 0; i < count && i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (object.activeInHierarchy() && !c->awoken_) {
            AwakeIfReady(*c);
        } else {
            UpdateEnableState(*c);
        }
    }
}

void Scene::OnEnabledChanged(Component& component) {
    UpdateEnableState(component);
}

// --- the frame -------------------------------------------------------------

bool Scene::Runnable(const Component* c) {
    return c->started_ && !c->rejoining_ && c->enableNotified_ && IsLive(c);
}

bool Scene::EarlierInFrame(const Component* a, const Component* b) {
    return a->frameOrder_ < b->frameOrder_;
}

// The reversed order is for the standard heap functions, which keep the largest element in front:
// with it the front is the lowest frame number.
bool Scene::LaterInFrame(const Component* a, const Component* b) {
    return a->frameOrder_ > b->frameOrder_;
}

// Numbers only grow, so appending keeps the list sorted. A number of 0 means not joined yet, which
// Renew relies on.
void Scene::JoinFrameList(Component* c) {
    c->frameOrder_ = ++nextFrameOrder_;
    frameList_.push_back(c);
}

void Scene::NoteRunnable(Component& c) {
    // Goes on only if some hook is not listed yet: hooks_ 0b101 with listed_ 0b001 leaves 0b100. A
    // bit stays set until the entry itself is dropped, so a quick off and on makes no second
    // entry.
    if ((c.hooks_ & ~c.listed_) == 0 || !Runnable(&c)) {
        return;
    }
    for (HookList* hooks : hookLists_) {
        if ((c.hooks_ & hooks->hook) == 0 || (c.listed_ & hooks->hook) != 0) {
            continue;
        }
        c.listed_ |= hooks->hook;
        // With the walk at number 5, a component numbered 9 still runs in this pass; one numbered
        // 3 has been passed and waits in incoming for the next.
        if (walking_ == hooks && c.frameOrder_ > walkOrder_) {
            // The pass has not come to it yet and still reaches it. A pool may hand
            // out hundreds at once, so they wait beside the list, not inside it.
            hooks->ahead.push_back(&c);
            std::push_heap(hooks->ahead.begin(), hooks->ahead.end(), LaterInFrame);
        } else {
            hooks->incoming.push_back(&c);
        }
    }
}

void Scene::NoteStopped(Component& c) {
    for (HookList* hooks : hookLists_) {
        if ((c.listed_ & hooks->hook) != 0) {
            // Only noted, since a walk may be indexing the list right now; the walk tests Runnable
            // itself and Settle erases later.
            hooks->stale = true;
        }
    }
}

void Scene::Settle(HookList& hooks) {
    if (!hooks.stale && hooks.incoming.empty()) {
        return;
    }
    const uint8_t bit = hooks.hook;
    auto stopped = [bit](Component* c) {
        if (Runnable(c)) {
            return false;
        }
        // Clearing the bit lets NoteRunnable list the component again when it comes back.
        c->listed_ = static_cast<uint8_t>(c->listed_ & ~bit);
        return true;
    };
    if (hooks.stale) {
        std::erase_if(hooks.list, stopped);
        hooks.stale = false;
    }
    if (!hooks.incoming.empty()) {
        std::erase_if(hooks.incoming, stopped);
        std::sort(hooks.incoming.begin(), hooks.incoming.end(), EarlierInFrame);
        const auto middle = static_cast<std::ptrdiff_t>(hooks.list.size());
        hooks.list.insert(hooks.list.end(), hooks.incoming.begin(), hooks.incoming.end());
        hooks.incoming.clear();
        std::inplace_merge(hooks.list.begin(), hooks.list.begin() + middle, hooks.list.end(),
                           EarlierInFrame);
    }
}

// Walks two sorted sources as one: the settled list by index, and the ahead heap that NoteRunnable
// fills during the walk. Hooks that enable or disable components leave the list itself alone until
// the next Settle, so the index holds.
template <class Hook>
void Scene::ForEachLive(HookList& hooks, Hook hook) {
    Settle(hooks);
    walking_ = &hooks;
    std::vector<Component*>& list = hooks.list;
    std::vector<Component*>& ahead = hooks.ahead;
    size_t next = 0;
    while (next < list.size() || !ahead.empty()) {
        Component* c = nullptr;
        if (!ahead.empty() &&
            (next == list.size() || ahead.front()->frameOrder_ < list[next]->frameOrder_)) {
            std::pop_heap(ahead.begin(), ahead.end(), LaterInFrame);
            c = ahead.back();
            ahead.pop_back();
            hooks.incoming.push_back(c);  // joins the list at the next settle
        } else {
            c = list[next++];
        }
        // Set before the hook runs, so that NoteRunnable compares newcomers with the component now
        // running.
        walkOrder_ = c->frameOrder_;
        if (Runnable(c)) {
            ++hookCalls_;
            hook(*c);
        }
    }
    walking_ = nullptr;
}

void Scene::Frame(float unscaledDt) {
    inFrame_ = true;
    // 1. time
    Time::unscaledDeltaTime = unscaledDt;
    Time::deltaTime = unscaledDt * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::realtimeSinceStartup += unscaledDt;
    ++Time::frameCount;

    // 2. start
    RunStarts();

    // 3. fixed steps
    RunFixedSteps();

    // 4. update
    Time::deltaTime = unscaledDt * Time::timeScale;
    ForEachLive(updates_, [](Component& c) { c.Update(); });

    // 5. delayed calls, routines, delayed destruction
    RunDelayed();

    // 6. late update
    ForEachLive(lateUpdates_, [](Component& c) { c.LateUpdate(); });

    // 7. render
    if (renderer_ != nullptr) {
        renderer_->RenderCameras();
    }

    // 8. GUI
    ForEachLive(guis_, [](Component& c) { c.OnGUI(); });
    if (renderer_ != nullptr) {
        renderer_->RenderGui();
    }

    // 9. destroy
    RunDestroy();
    // Cleared after RunDestroy, so a hook in there that calls FlushDestroyed does not start a
    // second RunDestroy inside the first.
    inFrame_ = false;
}

void Scene::JoinIncoming() {
    if (incoming_.empty()) {
        return;
    }
    if (rejoinPending_) {
        // Renewed components leave their old places first; between passes the
        // hook lists hold nothing ahead, so this is the one moment it is safe.
        rejoinPending_ = false;
        auto rejoining = [](Component* c) { return c->rejoining_; };
        std::erase_if(frameList_, rejoining);
        for (HookList* hooks : hookLists_) {
            const uint8_t bit = hooks->hook;
            auto leave = [bit](Component* c) {
                if (!c->rejoining_) {
                    return false;
                }
                // The bit goes with the entry, so that NoteRunnable below can list the component
                // anew. Both must go before the new number is given, because the lists are sorted
                // by it.
                c->listed_ = static_cast<uint8_t>(c->listed_ & ~bit);
                return true;
            };
            std::erase_if(hooks->list, leave);
            std::erase_if(hooks->incoming, leave);
        }
    }
    for (Component* c : incoming_) {
        if (c->destroyed_) {
            continue;
        }
        JoinFrameList(c);
        if (c->rejoining_) {
            c->rejoining_ = false;
            // A component that had started gets no second Start, the point where new ones are
            // listed, so it is listed here.
            NoteRunnable(*c);
        }
    }
    incoming_.clear();
}

// Moves a subtree's components to the end of the frame order without a new Awake or Start. Of the
// numbers 1, 2 and 3, renewing 1 makes it 4, so it runs after 3. Until the next JoinIncoming,
// rejoining_ keeps Runnable false and its frame hooks pause.
void Scene::Renew(SceneObject& root) {
    for (const auto& owned : root.components_) {
        Component* c = owned.get();
        // Not yet in the order (new this frame) or already on its way back: it joins anyway.
        if (c->destroyed_ || c->rejoining_ || c->frameOrder_ == 0) {
            continue;
        }
        c->rejoining_ = true;
        NoteStopped(*c);
        incoming_.push_back(c);
        rejoinPending_ = true;
    }
    for (Transform* child : root.transform().children()) {
        Renew(child->gameObject());
    }
}

void Scene::RunStarts() {
    JoinIncoming();
    // A Start may create components whose own Start is then due this frame too.
    for (int pass = 0; pass < 4 && !startQueue_.empty(); ++pass) {
        std::vector<Component*> queue;
        queue.swap(startQueue_);
        for (Component* c : queue) {
            c->startQueued_ = false;
        }
        for (Component* c : queue) {
            if (!c->started_ && c->enableNotified_ && IsLive(c)) {
                c->started_ = true;
                c->Start();
                NoteRunnable(*c);
            }
        }
        // Gives components made by these Starts their frame number before their own Start lists
        // them. What is still queued after four passes waits for the next frame.
        JoinIncoming();
    }
}

void Scene::RunFixedSteps() {
    // Read here, before the loop overwrites deltaTime. With a fixed step of 0.02 s, a 0.05 s frame
    // has two steps due and carries 0.01 s over.
    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    const double step = Time::fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= step && steps < Time::kMaxFixedStepsPerFrame) {
        // Fixed hooks see the fixed step as deltaTime; Frame sets the frame's own value again
        // before the update pass.
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachLive(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
        if (physics_ != nullptr) {
            physics_->Step(Time::fixedDeltaTime);
            physics_->DispatchContacts();
        }
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (steps == Time::kMaxFixedStepsPerFrame && fixedAccumulator_ > step) {
        // A long frame: drop the time the fixed steps cannot catch up with.
        fixedAccumulator_ = step;
    }
}

void Scene::Invoke(Component* owner, float seconds, std::function<void()> fn) {
    // hasOwner tells a call made without an owner from one whose owner is gone, as the Ref is
    // empty in both cases. A call made while RunDelayed is walking goes to delayedIncoming_, so
    // delayed_ does not move under the walk, and it runs next frame at the earliest.
    Delayed d{Time::time + std::max(0.0f, seconds), owner != nullptr, Ref<Component>(owner),
              std::move(fn), nullptr};
    (runningDelayed_ ? delayedIncoming_ : delayed_).push_back(std::move(d));
}

// The first step is due at once. Each step returns the seconds to wait for the next, and a
// negative number ends the routine.
void Scene::StartRoutine(Component* owner, std::function<float()> step) {
    Delayed d{Time::time, owner != nullptr, Ref<Component>(owner), nullptr, std::move(step)};
    (runningDelayed_ ? delayedIncoming_ : delayed_).push_back(std::move(d));
}

// Empties entries instead of erasing them, since a running call may get here in the middle of
// RunDelayed, which erases the empty ones at its end. Calls without an owner are not matched, even
// for null.
void Scene::CancelInvokes(Component* owner) {
    auto ownedBy = [owner](const Delayed& d) { return d.hasOwner && d.owner.raw() == owner; };
    for (auto* list : {&delayed_, &delayedIncoming_}) {
        for (Delayed& d : *list) {
            if (ownedBy(d)) {
                d.call = nullptr;
                d.routine = nullptr;
            }
        }
    }
}

void Scene::RunDelayed() {
    runningDelayed_ = true;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        Delayed& d = delayed_[i];
        if (d.due > Time::time + 1e-9) {
            continue;
        }
        // Only the owner's existence is tested: calls and routines of a disabled owner still run.
        if (d.hasOwner && !d.owner) {
            d.call = nullptr;
            d.routine = nullptr;
            continue;
        }
        if (d.call) {
            // Moved out first, so a call that cancels its owner's invokes does not destroy the
            // function it is running in.
            auto call = std::move(d.call);
            d.call = nullptr;
            call();
        } else if (d.routine) {
            float wait = delayed_[i].routine();
            if (wait < 0.0f) {
                delayed_[i].routine = nullptr;
            } else {
                // Counted from now, not from the old due time, so lateness is not made up. A wait
                // of 0 runs again next frame, since the walk visits an entry once.
                delayed_[i].due = Time::time + wait;
            }
        }
    }
    std::erase_if(delayed_, [](const Delayed& d) { return !d.call && !d.routine; });
    runningDelayed_ = false;
    for (Delayed& d : delayedIncoming_) {
        delayed_.push_back(std::move(d));
    }
    delayedIncoming_.clear();

    for (DelayedDestroy& d : delayedDestroy_) {
        if (d.due <= Time::time + 1e-9) {
            if (SceneObject* object = d.object.get()) {
                MarkDestroyed(*object);
            }
            d.object = nullptr;
        }
    }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return !d.object; });
}

// Works in three stages: the hooks, until both queues are empty; taking the raw pointers out of
// the lists; freeing. The first stage frees nothing itself, so a hook can still read other things
// dying in the same batch.
void Scene::RunDestroy() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) {
        return;
    }
    std::unordered_set<const Component*> deadComponents;
    bool anyObject = false;
    // OnDisable/OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* c : components) {
            if (c->owner_->IsDestroyed()) {
                continue;  // goes with its object below
            }
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->OnDisable();
            }
            if (c->awoken_) {
                c->OnDestroy();
            }
            CancelInvokes(c);
            deadComponents.insert(c);
        }
        std::vector<SceneObject*> objects;
        objects.swap(destroyQueue_);
        for (SceneObject* object : objects) {
            anyObject = true;
            for (auto& owned : object->components_) {
                Component* c = owned.get();
                if (c->enableNotified_) {
                    c->enableNotified_ = false;
                    c->OnDisable();
                }
            }
            for (auto& owned : object->components_) {
                Component* c = owned.get();
                if (c->awoken_ && !c->destroyed_) {
                    c->destroyed_ = true;
                    c->OnDestroy();
                }
                c->destroyed_ = true;
                CancelInvokes(c);
                deadComponents.insert(c);
            }
        }
    }
    // The flag is read first: most of a big scene lives on, and costs no lookup.
    auto dead = [&](Component* c) { return c->destroyed_ && deadComponents.count(c) != 0; };
    std::erase_if(frameList_, dead);
    for (HookList* hooks : hookLists_) {
        std::erase_if(hooks->list, dead);
        std::erase_if(hooks->incoming, dead);
        std::erase_if(hooks->ahead, dead);  // empty between passes: no heap to keep
    }
    std::erase_if(incoming_, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(awakeQueue_, dead);
    // Components removed on their own leave their (living) objects now.
    for (const Component* c : deadComponents) {
        // Read before the erase below frees c. A dead object takes its components with it, so only
        // living owners are handled, and this must come before objects_ is thinned or owner would
        // dangle.
        SceneObject* owner = c->owner_;
        if (!owner->IsDestroyed()) {
            std::erase_if(owner->components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
    }
    if (anyObject) {
        // Detach dead subtrees from living parents, then free every dead object.
        for (const auto& object : objects_) {
            if (object->IsDestroyed()) {
                Transform* parent = object->transform().parent();
                // True only for the top of a dead subtree, whose living parent must not keep a
                // pointer to a freed transform.
                if (parent != nullptr && !parent->gameObject().IsDestroyed()) {
                    auto& siblings = parent->children_;
                    siblings.erase(
                        std::remove(siblings.begin(), siblings.end(), &object->transform()),
                        siblings.end());
                    object->transform().parent_ = nullptr;
                }
            }
        }
        std::erase_if(objects_,
                      [](const std::unique_ptr<SceneObject>& o) { return o->IsDestroyed(); });
    }
}

// --- application events ----------------------------------------------------

void Scene::SendApplicationPause(bool paused) {
    // The hook can hold the event back by returning false; DeliverApplicationPause passes it on
    // without asking.
    if (pauseHook_ && !pauseHook_(paused)) {
        return;
    }
    DeliverApplicationPause(paused);
}

// Moves the clock and the due times together, so the remaining waits stay the same: at 10 with a
// call due at 12, a shift of 5 gives 15 and 17.
void Scene::ShiftClock(double seconds) {
    Time::time += seconds;
    for (Delayed& d : delayed_) {
        d.due += seconds;
    }
    for (Delayed& d : delayedIncoming_) {
        d.due += seconds;
    }
    for (DelayedDestroy& d : delayedDestroy_) {
        d.due += seconds;
    }
}

void Scene::DeliverApplicationPause(bool paused) {
    // A copy, because a handler may add components and so change the lists. Disabled components
    // are told too, as long as they are alive and have had their Awake.
    std::vector<Component*> all = frameList_;
    all.insert(all.end(), incoming_.begin(), incoming_.end());
    for (Component* c : all) {
        if (IsLive(c) && c->awoken_) {
            c->OnApplicationPause(paused);
        }
    }
}

void Scene::SendApplicationQuit() {
    std::vector<Component*> all = frameList_;
    all.insert(all.end(), incoming_.begin(), incoming_.end());
    for (Component* c : all) {
        if (IsLive(c) && c->awoken_) {
            c->OnApplicationQuit();
        }
    }
}

}  // namespace zx
