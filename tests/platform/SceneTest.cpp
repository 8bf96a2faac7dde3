// The scene's frame order, life cycle, destruction and delayed work.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"

namespace {

std::vector<std::string> gEvents;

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
    void SetUp() override {
        SceneTest::SetUp();
        gEvents.clear();
    }
    zx::Scene& scene() { return zx::Scene::Get(); }
};

TEST_F(SceneLifecycle, HooksRunInFrameOrder) {
    zx::SceneObject* o = scene().CreateObject("o");
    o->AddComponent<Probe>();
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
    Step(60, 1.0f / 60.0f);  // one second of frames
    int fixed = static_cast<int>(std::count(gEvents.begin(), gEvents.end(), "p.FixedUpdate"));
    EXPECT_EQ(fixed, 50);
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
        void Awake() override { sawPeer = static_cast<bool>(peer); }
    };
    Reader* reader = nullptr;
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
    parent->SetActive(false);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(gEvents.empty()) << "no Awake while the parent is inactive";
    parent->SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    gEvents.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.OnDisable"}));
    gEvents.clear();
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
    zx::Ref<zx::Component> asComponent = probeRef;
    scene().Destroy(parent);
    EXPECT_TRUE(childRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(parent->IsDestroyed() && child->IsDestroyed());
    EXPECT_EQ(scene().Find("parent"), nullptr);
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
        return --left > 0 ? 0.1f : -1.0f;
    });
    StepSeconds(1.0f);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[1] - runs[0], 0.1, 1.0 / 60.0 + 1e-6);
    EXPECT_NEAR(runs[2] - runs[1], 0.1, 1.0 / 60.0 + 1e-6);
}

TEST_F(SceneLifecycle, FindByNameAndPath) {
    zx::SceneObject* loader = scene().CreateObject("Loader");
    zx::SceneObject* a = scene().CreateObject("A");
    zx::SceneObject* b = scene().CreateObject("B", &a->transform());
    scene().CreateObject("Loader", &a->transform());  // same name deeper down
    EXPECT_EQ(scene().Find("/Loader"), loader);
    EXPECT_EQ(scene().Find("/A/B"), b);
    EXPECT_EQ(scene().Find("B"), b);
    EXPECT_EQ(scene().Find("/B"), nullptr) << "a path starts at a root";
    EXPECT_EQ(scene().Find("/A/C"), nullptr);
    scene().Destroy(loader);
    EXPECT_NE(scene().Find("/Loader"), loader);
}

TEST_F(SceneLifecycle, SendMessageReachesEveryHandlerOfTheName) {
    struct Hears : zx::Component {
        int pings = 0;
        void Ping() { ++pings; }
        const zx::MessageTable* GetMessageTable() const override {
            static const zx::MessageTable table =
                zx::MakeMessageTable<Hears, zx::Message>(nullptr, {{"Ping", &Hears::Ping}});
            return &table;
        }
    };
    struct HearsMore : Hears {
        int pongs = 0;
        void Pong() { ++pongs; }
        const zx::MessageTable* GetMessageTable() const override {
            static const zx::MessageTable table = zx::MakeMessageTable<HearsMore, zx::Message>(
                Hears::GetMessageTable(), {{"Pong", &HearsMore::Pong}});
            return &table;
        }
    };
    zx::SceneObject* o = scene().CreateObject("o");
    Hears* a = o->AddComponent<Hears>();
    HearsMore* b = o->AddComponent<HearsMore>();
    o->AddComponent<Probe>();
    EXPECT_EQ(o->SendMessage("Ping"), 2);
    EXPECT_EQ(o->SendMessage("Pong"), 1);
    EXPECT_EQ(o->SendMessage("Nobody"), 0);
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->pings, 1);
    EXPECT_EQ(b->pongs, 1);
}

TEST_F(SceneLifecycle, ResetCallsOnDestroyAndLeavesNoHandles) {
    size_t before = zx::HandleTable::LiveCount();
    for (int i = 0; i < 10; ++i) {
        scene().CreateObject("o")->AddComponent<Probe>();
    }
    gEvents.clear();
    zx::Scene::Reset();
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "p.OnDestroy"), 10);
    EXPECT_EQ(zx::HandleTable::LiveCount(), before);
}

}  // namespace
