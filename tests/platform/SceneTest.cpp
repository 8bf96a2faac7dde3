// The scene's frame order, life cycle, destruction and delayed work.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/BoxCollider.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"

namespace {

// The log the test components share, in call order. Tests clear it just before the part they
// check, so an expected list holds what happened since the last clear, including hooks that run
// directly inside AddComponent, SetActive or SetEnabled.
std::vector<std::string> gEvents;

// Logs each hook as "tag.Hook". It overrides all the per-frame hooks, so it takes part in every
// pass, and a hook missing from the log means the scene did not call it.
class Probe : public zx::Component {
public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { gEvents.push_back(tag + ".Awake"); }
    void OnEnable() override { gEvents.push_back(tag + ".OnEnable"); }
    void Start() override { gEvents.push_back(tag + ".Start"); }
    void FixedUpdate() override { gEvents.push_back(tag + ".FixedUpdate"); }
    void Update() override { gEvents.push_back(tag + ".Update"); }
    void LateUpdate() override { gEvents.push_back(tag + ".LateUpdate"); }
    void OnGUI() override { gEvents.push_back(tag + ".OnGUI"); }
    void OnDisable() override { gEvents.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gEvents.push_back(tag + ".OnDestroy"); }
};

class SceneLifecycle : public zxtest::SceneTest {
protected:
    // The log is cleared after the base set-up, so anything logged up to then stays out of the
    // test.
    void SetUp() override {
        SceneTest::SetUp();
        gEvents.clear();
    }
    zx::Scene& scene() { return zx::Scene::Get(); }
};

TEST_F(SceneLifecycle, HooksRunInFrameOrder) {
    zx::SceneObject* o = scene().CreateObject("o");
    o->AddComponent<Probe>();
    // On an active object, AddComponent runs Awake and OnEnable before it returns; Start waits for
    // the next frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    gEvents.clear();
    // 0.02 s: exactly one fixed step in this frame.
    Step(1, 0.02f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update",
                                                 "p.LateUpdate", "p.OnGUI"}));
    gEvents.clear();
    scene().Destroy(o);
    Step(1, 0.001f);
    // Destroyed this frame: no more hooks, then disable and destroy at the end of it.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneLifecycle, FixedStepsFollowAccumulatedTime) {
    scene().CreateObject("o")->AddComponent<Probe>();
    gEvents.clear();
    // Frames are shorter than the 0.02 s fixed step, so the remainder has to carry over: 60 frames
    // of 1/60 s make 1 s, or 50 steps, and ten of the frames run none.
    Step(60, 1.0f / 60.0f);  // one second of frames
    int fixed = static_cast<int>(std::count(gEvents.begin(), gEvents.end(), "p.FixedUpdate"));
    EXPECT_EQ(fixed, 50);
    // With time scaled to zero nothing accumulates, so fixed steps stop while Update still runs
    // once a frame. MenuDeltaTime ignores the scale and keeps the real frame length.
    zx::Time::timeScale = 0.0f;
    gEvents.clear();
    Step(10);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "p.FixedUpdate"), 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "p.Update"), 10);
    EXPECT_FLOAT_EQ(zx::Time::MenuDeltaTime(), 0.016f);
}

TEST_F(SceneLifecycle, TemplateWakesComponentsAfterTheWholeTreeIsBuilt) {
    struct Reader : zx::Component {
        zx::Ref<Probe> peer;
        bool sawPeer = false;
        // Records whether `peer` was already set when Awake ran. The builder below sets it only
        // after adding the Reader, so an Awake run inside AddComponent, as happens outside a
        // template, would find it empty.
        void Awake() override { sawPeer = static_cast<bool>(peer); }
    };
    Reader* reader = nullptr;
    // The builder holds the local `reader` by reference, so its registration must not outlive this
    // test; Templates::Clear at the end removes it.
    zx::Templates::Register("Test/Pair", [&reader] {
        zx::SceneObject* root = zx::Scene::Get().CreateObject("Pair");
        reader = root->AddComponent<Reader>();
        zx::SceneObject* child = zx::Scene::Get().CreateObject("Child", &root->transform());
        reader->peer = child->AddComponent<Probe>("child");
        return root;
    });
    zx::SceneObject* root = zx::Templates::Instantiate("Test/Pair");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(reader->sawPeer);
    EXPECT_EQ(zx::Templates::Instantiate("Test/Missing"), nullptr);
    EXPECT_TRUE(zx::Log::CapturedContains("Unknown template \"Test/Missing\""));
    zx::Templates::Clear();
}

TEST_F(SceneLifecycle, ComponentsCreatedDuringAFrameStartOnTheNext) {
    struct Spawner : zx::Component {
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                // Awake and OnEnable run inside this call, in the middle of the Update pass. The
                // new Probe then gets neither the LateUpdate nor the OnGUI of the same frame,
                // because it has not started yet.
                gameObject().AddComponent<Probe>("late");
            }
        }
    };
    scene().CreateObject("o")->AddComponent<Spawner>();
    Step(1, 0.001f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    gEvents.clear();
    Step(1, 0.001f);
    EXPECT_EQ(gEvents.front(), "late.Start");
}

TEST_F(SceneLifecycle, ActivationPropagatesThroughTheTree) {
    zx::SceneObject* parent = scene().CreateObject("parent");
    zx::SceneObject* child = scene().CreateObject("child", &parent->transform());
    // Switched off before the Probe is added, so its Awake is put off until the parent is active
    // again.
    parent->SetActive(false);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(gEvents.empty()) << "no Awake while the parent is inactive";
    parent->SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    gEvents.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by the parent, which is why switching the parent back on
    // is enough to bring the child back.
    EXPECT_TRUE(child->activeSelf());
    // OnDisable answers the earlier OnEnable even though no frame has run and Start was never
    // called.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.OnDisable"}));
    gEvents.clear();
    // Frames of 0.02 s are long enough for fixed steps too, so the empty log also rules out
    // FixedUpdate.
    Step(3, 0.02f);
    EXPECT_TRUE(gEvents.empty()) << "inactive components get no hooks";
}

TEST_F(SceneLifecycle, DisabledComponentSkipsHooksAndRestarts) {
    Probe* p = scene().CreateObject("o")->AddComponent<Probe>();
    Step(1, 0.02f);
    gEvents.clear();
    p->SetEnabled(false);
    Step(2, 0.02f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.OnDisable"}));
    gEvents.clear();
    p->SetEnabled(true);
    // The earlier frames used up their time in whole fixed steps, and 0.001 s is too short for
    // another, so FixedUpdate is rightly absent from the list below.
    Step(1, 0.001f);
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"p.OnEnable", "p.Update", "p.LateUpdate", "p.OnGUI"}))
        << "Start runs only once";
}

TEST_F(SceneLifecycle, WeakReferencesEmptyAfterDestruction) {
    zx::SceneObject* parent = scene().CreateObject("parent");
    zx::SceneObject* child = scene().CreateObject("child", &parent->transform());
    Probe* probe = child->AddComponent<Probe>();
    zx::Ref<zx::SceneObject> parentRef(parent), childRef(child);
    zx::Ref<Probe> probeRef(probe);
    // A handle converted to the base type follows the same component, so it must empty together
    // with `probeRef`.
    zx::Ref<zx::Component> asComponent = probeRef;
    // Destroy marks the whole subtree at once: IsDestroyed is true and Find passes over it, while
    // the memory and the handles last until the end of the frame.
    scene().Destroy(parent);
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(parent->IsDestroyed() && child->IsDestroyed());
    EXPECT_EQ(scene().Find("parent"), nullptr);
    // From here on `parent`, `child` and `probe` dangle; only the Refs may be asked.
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, DestroyingAChildDetachesItFromItsParent) {
    zx::SceneObject* parent = scene().CreateObject("parent");
    zx::SceneObject* child = scene().CreateObject("child", &parent->transform());
    scene().Destroy(child);
    Step();
    // The parent must drop its link to the freed child, or a later walk of the tree would follow a
    // dead pointer.
    EXPECT_EQ(parent->transform().childCount(), 0u);
    EXPECT_EQ(scene().ObjectCount(), 1u);
}

TEST_F(SceneLifecycle, DestroyComponentLeavesTheObject) {
    zx::SceneObject* o = scene().CreateObject("o");
    Probe* p = o->AddComponent<Probe>();
    zx::Ref<Probe> ref(p);
    scene().DestroyComponent(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr) << "a destroyed component is not found";
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o->components().empty());
    EXPECT_FALSE(o->IsDestroyed());
}

TEST_F(SceneLifecycle, DelayedDestructionAndCalls) {
    zx::SceneObject* o = scene().CreateObject("o");
    Probe* owner = o->AddComponent<Probe>();
    zx::Ref<zx::SceneObject> ref(o);
    // Both delays count from now: the call is due at 0.25 s and the destruction at 0.5 s. The
    // steps below stop at 0.2, 0.3 and 0.55 s, so each check stands at least 0.05 s clear of a
    // deadline.
    scene().Destroy(o, 0.5f);
    int calls = 0;
    scene().Invoke(owner, 0.25f, [&] { ++calls; });
    StepSeconds(0.2f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ref);
    StepSeconds(0.25f);
    EXPECT_FALSE(ref);
    // A call whose owner is gone is dropped.
    zx::SceneObject* other = scene().CreateObject("other");
    Probe* gone = other->AddComponent<Probe>();
    // Due after 0.1 s, but the owner is destroyed first, so `calls` stays at 1 even though 0.2 s
    // pass.
    scene().Invoke(gone, 0.1f, [&] { ++calls; });
    scene().Destroy(other);
    StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneLifecycle, RoutinesResumeAfterTheirWaits) {
    Probe* owner = scene().CreateObject("o")->AddComponent<Probe>();
    std::vector<double> runs;
    int left = 3;
    scene().StartRoutine(owner, [&] {
        runs.push_back(zx::Time::time);
        // The return value is the wait in seconds before the next run, and a negative one ends the
        // routine. With `left` at 3 the runs return 0.1, 0.1 and -1, which makes three.
        return --left > 0 ? 0.1f : -1.0f;
    });
    StepSeconds(1.0f);
    ASSERT_EQ(runs.size(), 3u);
    // A routine resumes on a frame, not between two, so a wait can run over by up to one frame;
    // the tolerance is a frame of 1/60 s.
    EXPECT_NEAR(runs[1] - runs[0], 0.1, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(runs[2] - runs[1], 0.1, 1.0 / 60.0 + 1e-6);
}

TEST_F(SceneLifecycle, FindByNameAndPath) {
    zx::SceneObject* loader = scene().CreateObject("Loader");
    zx::SceneObject* a = scene().CreateObject("A");
    zx::SceneObject* b = scene().CreateObject("B", &a->transform());
    scene().CreateObject("Loader", &a->transform());  // same name deeper down
    // A leading slash anchors the search at the roots, so the Loader under A cannot match. A bare
    // name, as in Find("B"), is looked for at any depth.
    EXPECT_EQ(scene().Find("/Loader"), loader);
    EXPECT_EQ(scene().Find("/A/B"), b);
    EXPECT_EQ(scene().Find("B"), b);
    EXPECT_EQ(scene().Find("/B"), nullptr) << "a path starts at a root";
    EXPECT_EQ(scene().Find("/A/C"), nullptr);
    scene().Destroy(loader);
    // The object is only marked and not yet freed, but lookups must already pass over it.
    EXPECT_NE(scene().Find("/Loader"), loader);
}

TEST_F(SceneLifecycle, SendMessageReachesEveryHandlerOfTheName) {
    struct Hears : zx::Component {
        int pings = 0;
        void Ping() { ++pings; }
        const zx::MessageTable* GetMessageTable() const override {
            // Static, so it is built once for the class and the returned pointer stays valid after
            // the call.
            static const zx::MessageTable table =
                zx::MakeMessageTable<Hears, zx::Message>(nullptr, {{"Ping", &Hears::Ping}});
            return &table;
        }
    };
    struct HearsMore : Hears {
        int pongs = 0;
        void Pong() { ++pongs; }
        const zx::MessageTable* GetMessageTable() const override {
            // Handing on the base table is what lets a HearsMore answer "Ping" as well. The call
            // must be qualified: a plain GetMessageTable() is virtual and would enter this
            // function again while its static is still being set up.
            static const zx::MessageTable table = zx::MakeMessageTable<HearsMore, zx::Message>(
                Hears::GetMessageTable(), {{"Pong", &HearsMore::Pong}});
            return &table;
        }
    };
    zx::SceneObject* o = scene().CreateObject("o");
    Hears* a = o->AddComponent<Hears>();
    HearsMore* b = o->AddComponent<HearsMore>();
    o->AddComponent<Probe>();
    // The result is the number of components that handled the message: `a` directly and `b`
    // through its base table. The Probe has no handler for it and is not counted.
    EXPECT_EQ(o->SendMessage("Ping"), 2);
    EXPECT_EQ(o->SendMessage("Pong"), 1);
    EXPECT_EQ(o->SendMessage("Nobody"), 0);
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    EXPECT_EQ(b->pongs, 1);
}

// Runs `act` in its Update (once, unless `everyFrame`), then records like a Probe.
class Actor : public Probe {
public:
    std::function<void()> act;
    bool everyFrame = false;
    explicit Actor(std::string t) : Probe(std::move(t)) {}
    void Update() override {
        if (act) {
            // Works on a copy, because `act` is emptied before the call. The callable stays alive
            // while it runs, and it may give the actor a new `act` without that being wiped
            // afterwards.
            auto now = act;
            if (!everyFrame) {
                act = nullptr;
            }
            now();
        }
        // Logged after the action, so whatever the action causes stands before "actor.Update" in
        // the expected lists.
        Probe::Update();
    }
};

std::vector<std::string> UpdatesOnly() {
    std::vector<std::string> out;
    for (const std::string& e : gEvents) {
        // The dot matters: without it "p.LateUpdate" and "p.FixedUpdate" would match as well.
        if (e.ends_with(".Update")) {
            out.push_back(e);
        }
    }
    return out;
}

TEST_F(SceneLifecycle, PassesKeepCreationOrderThroughParkingAndReturning) {
    std::vector<zx::SceneObject*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(scene().CreateObject("o" + std::to_string(i)));
        objects.back()->AddComponent<Probe>(std::to_string(i));
    }
    Step(1, 0.001f);
    // Park some the way a pool does, then hand them back in another order.
    objects[4]->SetActive(false);
    objects[1]->SetActive(false);
    objects[2]->SetActive(false);
    Step(1, 0.001f);
    gEvents.clear();
    // OnEnable runs inside SetActive and so follows the switching order, 2 before 1, while the
    // passes go back to creation order. Object 4 stays parked and is missing from each pass.
    objects[2]->SetActive(true);
    objects[1]->SetActive(true);
    Step(1, 0.001f);
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{
                  "2.OnEnable", "1.OnEnable", "0.Update", "1.Update", "2.Update", "3.Update",
                  "5.Update", "0.LateUpdate", "1.LateUpdate", "2.LateUpdate", "3.LateUpdate",
                  "5.LateUpdate", "0.OnGUI", "1.OnGUI", "2.OnGUI", "3.OnGUI", "5.OnGUI"}));
    // Parked and returned before any pass saw the change: still one call each.
    gEvents.clear();
    objects[3]->SetActive(false);
    objects[3]->SetActive(true);
    objects[4]->SetActive(true);
    objects[4]->SetActive(false);
    Step(1, 0.001f);
    // Only the Updates are compared, since the switching above also logs OnEnable and OnDisable
    // for 3 and 4.
    EXPECT_EQ(UpdatesOnly(), (std::vector<std::string>{"0.Update", "1.Update", "2.Update",
                                                       "3.Update", "5.Update"}));
}

TEST_F(SceneLifecycle, ChangesDuringAPassAreSeenWhereThePassHasNotBeen) {
    // early, actor, late and later in creation order; the actor switches the others.
    Probe* early = scene().CreateObject("early")->AddComponent<Probe>("early");
    Actor* actor = scene().CreateObject("actor")->AddComponent<Actor>("actor");
    Probe* late = scene().CreateObject("late")->AddComponent<Probe>("late");
    zx::SceneObject* laterObject = scene().CreateObject("later");
    laterObject->AddComponent<Probe>("later");
    Step(1, 0.001f);
    early->SetEnabled(false);
    late->SetEnabled(false);
    Step(1, 0.001f);
    gEvents.clear();
    actor->act = [&] {
        early->SetEnabled(true);  // the pass is past it: from the next pass on
        late->SetEnabled(true);   // still ahead: this very pass reaches it
        laterObject->SetActive(false);
    };
    Step(1, 0.001f);
    // `early` misses this Update but gets LateUpdate and OnGUI, as those passes start after the
    // change. `late` gets all three, and `later` gets none.
    EXPECT_EQ(gEvents, (std::vector<std::string>{
                           "early.OnEnable", "late.OnEnable", "later.OnDisable", "actor.Update",
                           "late.Update", "early.LateUpdate", "actor.LateUpdate", "late.LateUpdate",
                           "early.OnGUI", "actor.OnGUI", "late.OnGUI"}));
    // And back: switching off what is ahead keeps this pass from calling it.
    gEvents.clear();
    actor->act = [&] {
        late->SetEnabled(false);
        laterObject->SetActive(true);
        early->SetEnabled(false);
    };
    Step(1, 0.001f);
    // `early` is in the list although the action switches it off: its Update came before the
    // actor's. It drops out from LateUpdate on.
    EXPECT_EQ(UpdatesOnly(),
              (std::vector<std::string>{"early.Update", "actor.Update", "later.Update"}));
}

TEST_F(SceneLifecycle, DestructionOfParkedAndReturningComponentsLeavesNothingBehind) {
    zx::SceneObject* parked = scene().CreateObject("parked");
    parked->AddComponent<Probe>("parked");
    zx::SceneObject* back = scene().CreateObject("back");
    Probe* backProbe = back->AddComponent<Probe>("back");
    zx::SceneObject* keeper = scene().CreateObject("keeper");
    keeper->AddComponent<Probe>("keeper");
    Step(1, 0.001f);
    parked->SetActive(false);
    backProbe->SetEnabled(false);
    Step(1, 0.001f);
    // Destroyed while parked; returned and destroyed in the same frame.
    scene().Destroy(parked);
    // The component is back in the running order when it is destroyed a line later, so the return
    // must not lead to one last Update.
    backProbe->SetEnabled(true);
    scene().DestroyComponent(backProbe);
    gEvents.clear();
    Step(1, 0.001f);
    EXPECT_EQ(UpdatesOnly(), (std::vector<std::string>{"keeper.Update"}));
    // Just the keeper's Probe is left. The object `back` still exists, but without components.
    EXPECT_EQ(scene().ComponentCount(), 1u);
    gEvents.clear();
    // Further frames would show an entry that was left behind or listed twice.
    Step(2, 0.001f);
    EXPECT_EQ(UpdatesOnly(), (std::vector<std::string>{"keeper.Update", "keeper.Update"}));
}

TEST_F(SceneLifecycle, FlushInsideAFrameWaitsForTheEndOfIt) {
    Actor* actor = scene().CreateObject("actor")->AddComponent<Actor>("actor");
    zx::SceneObject* victim = scene().CreateObject("victim");
    victim->AddComponent<Probe>("victim");
    scene().CreateObject("after")->AddComponent<Probe>("after");
    zx::Ref<zx::SceneObject> victimRef(victim);
    zx::Ref<Actor> actorRef(actor);
    Step(1, 0.001f);
    gEvents.clear();
    bool aliveAfterFlush = false;
    actor->act = [&] {
        scene().Destroy(&actor->gameObject());
        scene().Destroy(victim);
        // Once the action returns, Actor::Update still logs through its own tag, so freeing the
        // actor here would pull the object out from under its running method. The flush therefore
        // has to leave the work to the end of the frame.
        scene().FlushDestroyed();
        aliveAfterFlush = static_cast<bool>(actorRef) && static_cast<bool>(victimRef);
    };
    Step(1, 0.001f);
    EXPECT_TRUE(aliveAfterFlush) << "nothing is freed under a running hook";
    EXPECT_FALSE(actorRef);
    EXPECT_FALSE(victimRef);
    // The actor's line appears because it was already inside its Update. The victim lay ahead in
    // the pass and is skipped once marked, and the pass still goes on to `after`.
    EXPECT_EQ(UpdatesOnly(), (std::vector<std::string>{"actor.Update", "after.Update"}));
    // Outside a frame the flush frees at once.
    zx::SceneObject* after = scene().Find("after");
    ASSERT_NE(after, nullptr);
    zx::Ref<zx::SceneObject> afterRef(after);
    scene().Destroy(after);
    scene().FlushDestroyed();
    EXPECT_FALSE(afterRef);
}

TEST_F(SceneLifecycle, ResetCallsOnDestroyAndLeavesNoHandles) {
    // The handle table is not emptied for each test, so the count is compared with its value at
    // the start, not with zero.
    size_t before = zx::HandleTable::LiveCount();
    for (int i = 0; i < 10; ++i) {
        scene().CreateObject("o")->AddComponent<Probe>();
    }
    gEvents.clear();
    zx::Scene::Reset();
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "p.OnDestroy"), 10);
    EXPECT_EQ(zx::HandleTable::LiveCount(), before);
}

// One hook each, and one that only reacts to its life: what each pass walks.
class OnlyUpdates : public zx::Component {
public:
    std::string tag;
    explicit OnlyUpdates(std::string t) : tag(std::move(t)) {}
    void Update() override { gEvents.push_back(tag + ".Update"); }
};
class OnlyLate : public zx::Component {
public:
    std::string tag;
    explicit OnlyLate(std::string t) : tag(std::move(t)) {}
    void LateUpdate() override { gEvents.push_back(tag + ".LateUpdate"); }
};
// The inherited Update must be noticed as well as its own LateUpdate; looking only at the class
// itself would leave it out of the Update pass.
class LateToo : public OnlyUpdates {  // inherits Update, adds LateUpdate
public:
    using OnlyUpdates::OnlyUpdates;
    void LateUpdate() override { gEvents.push_back(tag + ".LateUpdate"); }
};
class Passive : public zx::Component {
public:
    // Start is a life-cycle call and not a per-frame hook, so a class that overrides nothing else
    // reports 0 and no pass visits it.
    void Start() override { gEvents.push_back("passive.Start"); }
};

TEST_F(SceneLifecycle, ClassesSayWhichFrameHooksTheyHave) {
    EXPECT_EQ(zx::FrameHooksOf<Passive>(), 0);
    EXPECT_EQ(zx::FrameHooksOf<zx::RigidBody>(), 0);
    EXPECT_EQ(zx::FrameHooksOf<zx::BoxCollider>(), 0);
    EXPECT_EQ(zx::FrameHooksOf<OnlyUpdates>(), zx::kHookUpdate);
    EXPECT_EQ(zx::FrameHooksOf<OnlyLate>(), zx::kHookLateUpdate);
    EXPECT_EQ(zx::FrameHooksOf<LateToo>(), zx::kHookUpdate | zx::kHookLateUpdate)
        << "a hook inherited from a game class counts";
    EXPECT_EQ(zx::FrameHooksOf<Probe>(), zx::kEveryFrameHook);
}

TEST_F(SceneLifecycle, PassesCallOnlyComponentsThatHaveTheHook) {
    // A thousand bodies, colliders and passive parts beside two with hooks.
    for (int i = 0; i < 250; ++i) {
        zx::SceneObject* o = scene().CreateObject("body" + std::to_string(i));
        o->AddComponent<zx::RigidBody>()->SetKinematic(true);
        o->AddComponent<zx::BoxCollider>();
        o->AddComponent<Passive>();
        o->AddComponent<Passive>();
    }
    scene().CreateObject("u")->AddComponent<OnlyUpdates>("u");
    scene().CreateObject("l")->AddComponent<OnlyLate>("l");
    Step(1, 0.02f);  // starts them all
    gEvents.clear();
    // HookCalls is a running total that already includes the first frame, so the test measures the
    // difference.
    const uint64_t before = scene().HookCalls();
    Step(10, 0.02f);  // one fixed step a frame
    // Ten frames with one Update and one LateUpdate each make 20. Visiting the 250 * 4 = 1000
    // other components would add thousands, even though their hooks do nothing.
    EXPECT_EQ(scene().HookCalls() - before, 20u) << "one Update and one LateUpdate a frame";
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "u.Update"), 10);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "l.LateUpdate"), 10);
}

TEST_F(SceneLifecycle, EachHookListKeepsCreationOrderAndTheMidPassRules) {
    // Mixed classes in one creation order; the actor (a Probe) switches the others.
    OnlyUpdates* first = scene().CreateObject("first")->AddComponent<OnlyUpdates>("first");
    Actor* actor = scene().CreateObject("actor")->AddComponent<Actor>("actor");
    LateToo* both = scene().CreateObject("both")->AddComponent<LateToo>("both");
    OnlyLate* late = scene().CreateObject("late")->AddComponent<OnlyLate>("late");
    OnlyUpdates* last = scene().CreateObject("last")->AddComponent<OnlyUpdates>("last");
    Step(1, 0.001f);
    first->SetEnabled(false);
    both->SetEnabled(false);
    late->SetEnabled(false);
    Step(1, 0.001f);
    gEvents.clear();
    actor->act = [&] {
        first->SetEnabled(true);  // behind the Update pass: from the next pass on
        both->SetEnabled(true);   // ahead in every list: this Update pass reaches it
        late->SetEnabled(true);   // not in the Update list at all; the LateUpdate pass has it
        last->SetEnabled(false);  // ahead: not called
    };
    Step(1, 0.001f);
    // `first` is missing altogether: its only hook is Update, and that pass had already gone by.
    // These classes do not log OnEnable or OnDisable, so the switching leaves no trace here.
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"actor.Update", "both.Update", "actor.LateUpdate",
                                        "both.LateUpdate", "late.LateUpdate", "actor.OnGUI"}));
    gEvents.clear();
    last->SetEnabled(true);
    Step(1, 0.001f);
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"first.Update", "actor.Update", "both.Update",
                                        "last.Update", "actor.LateUpdate", "both.LateUpdate",
                                        "late.LateUpdate", "actor.OnGUI"}));
}

TEST_F(SceneLifecycle, RenewedComponentsStepAsIfMadeNowWithoutStartingAgain) {
    zx::SceneObject* kept = scene().CreateObject("kept");
    kept->AddComponent<Probe>("kept");
    zx::SceneObject* part = scene().CreateObject("part", &kept->transform());
    part->AddComponent<Probe>("part");
    Actor* actor = scene().CreateObject("actor")->AddComponent<Actor>("actor");
    scene().CreateObject("other")->AddComponent<Probe>("other");
    Step(1, 0.001f);
    // Renewed during a pass: not called again until it joins at the next start.
    actor->act = [&] { scene().Renew(*kept); };
    gEvents.clear();
    Step(1, 0.001f);
    EXPECT_EQ(UpdatesOnly(), (std::vector<std::string>{"kept.Update", "part.Update", "actor.Update",
                                                       "other.Update"}));
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "kept.LateUpdate"), 0);
    gEvents.clear();
    Step(1, 0.001f);
    // The order was kept, part, actor, other; the renewed pair now follows `other`, with parent
    // still before child.
    EXPECT_EQ(UpdatesOnly(), (std::vector<std::string>{"actor.Update", "other.Update",
                                                       "kept.Update", "part.Update"}))
        << "at the end of the order, the subtree in its own order";
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "kept.Start"), 0);
    // Parked while renewed: it joins, and steps again once switched back on.
    scene().Renew(*kept);
    kept->SetActive(false);
    // The renewed pair takes its place in the order during this frame while switched off, so the
    // later SetActive finds it there and no second joining is needed.
    Step(1, 0.001f);
    kept->SetActive(true);
    gEvents.clear();
    Step(1, 0.001f);
    EXPECT_EQ(UpdatesOnly(), (std::vector<std::string>{"actor.Update", "other.Update",
                                                       "kept.Update", "part.Update"}));
    // Four Probes and Actors were made, and renewing twice must neither lose one nor count one
    // twice.
    EXPECT_EQ(scene().ComponentCount(), 4u);
}

TEST_F(SceneLifecycle, TagsAreFoundByTheirTextWhateverStringGaveThem) {
    zx::SceneObject* camera = scene().CreateObject("camera");
    zx::SceneObject* other = scene().CreateObject("other");
    EXPECT_EQ(camera->tag, "");
    {
        // Put together at run time, so the text lives in this string's own buffer and not in a
        // literal that would outlast the block. A tag that only pointed at it would change with
        // the assign below.
        std::string text = std::string("Main") + "Camera";
        camera->tag = text;
        text.assign("changed after");  // the tag keeps its own copy
    }
    other->tag = "Player";
    EXPECT_EQ(camera->tag, "MainCamera");
    EXPECT_EQ(camera->tag.text(), std::string_view("MainCamera"));
    // Searched with a literal although the tag was set from a string: the match is by characters,
    // not by address.
    EXPECT_EQ(scene().FindWithTag("MainCamera"), camera);
    EXPECT_EQ(scene().FindWithTag("Player"), other);
    EXPECT_EQ(scene().FindWithTag("changed after"), nullptr);
    other->tag = "";
    // A lookup goes by the tag's present text, so the old one stops matching as soon as it is
    // replaced.
    EXPECT_EQ(scene().FindWithTag("Player"), nullptr);
}

}  // namespace
