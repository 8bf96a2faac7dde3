// The notification bus: ordering, duplicates, pruning and its log lines.

#include <gtest/gtest.h>

#include "TestNotifications.h"
#include "TestSupport.h"
#include "core/NotificationBus.h"

namespace {

// One log shared by all listeners, so the order of its entries is the order of delivery across
// objects. It outlives a single test and is therefore cleared in SetUp.
std::vector<std::string> gCalls;

class Listener : public zx::Component {
public:
    std::string name;
    explicit Listener(std::string n) : name(std::move(n)) {}
    // A post without "dataStr" reads as an empty text, so the entry is then just the name and a
    // colon, as in "first:".
    void OnTest(const Notification& n) { gCalls.push_back(name + ":" + n.GetString("dataStr")); }
    void OnNoArg() { gCalls.push_back(name + ":none"); }
    const zx::MessageTable* GetMessageTable() const override {
        // The caller gets a pointer, so the table must outlive the call. Being static, it is built
        // once and shared by all Listener instances; the handlers are member pointers and carry no
        // instance.
        static const zx::MessageTable table = MakeNotificationTable<Listener>(
            nullptr,
            {{TestNtf::NTF_TEST, &Listener::OnTest}, {TestNtf::NTF_NO_ARG, &Listener::OnNoArg}});
        return &table;
    }
};

class Notifications : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        gCalls.clear();
    }
    // Each listener gets an object of its own, which matters because delivery goes to the whole
    // object and not to a single component.
    Listener* Make(const std::string& name) {
        return zx::Scene::Get().CreateObject(name)->AddComponent<Listener>(name);
    }
};

// "b" registers before "a", so a bus that sorted by name would fail here. The second registration
// of "b" adds no second call and does not move it to the end.
TEST_F(Notifications, DeliversInRegistrationOrderOnceEach) {
    Listener* b = Make("b");
    Listener* a = Make("a");
    NotificationBus::AddObserver(b, TestNtf::NTF_TEST);
    NotificationBus::AddObserver(a, TestNtf::NTF_TEST);
    NotificationBus::AddObserver(b, TestNtf::NTF_TEST);
    NotificationBus::PostNotification(nullptr, TestNtf::NTF_TEST, {{"dataStr", std::string("7")}});
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b:7", "a:7"}));
    gCalls.clear();
    NotificationBus::AddObserver(a, TestNtf::NTF_NO_ARG);
    // The sender is also the observer and still receives its own post. The handler takes no
    // argument, which the table accepts beside the one that does.
    NotificationBus::PostNotification(a, TestNtf::NTF_NO_ARG);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:none"}));
}

TEST_F(Notifications, EveryHandlerOnTheObserversObjectRuns) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("o");
    Listener* first = o->AddComponent<Listener>("first");
    o->AddComponent<Listener>("second");
    // Only the first component registers, yet both run: the observer identifies an object, and the
    // message then reaches every component there that handles it.
    NotificationBus::AddObserver(first, TestNtf::NTF_TEST);
    NotificationBus::PostNotification(nullptr, TestNtf::NTF_TEST);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"first:", "second:"}));
}

TEST_F(Notifications, RemovingTheLastObserverDropsTheName) {
    Listener* a = Make("a");
    NotificationBus::AddObserver(a, TestNtf::NTF_TEST);
    // Taking out the last observer removes the list itself, so a later post logs that the name is
    // unknown. A destroyed observer behaves differently: its list remains.
    NotificationBus::RemoveObserver(a, TestNtf::NTF_TEST);
    EXPECT_FALSE(NotificationBus::HasList(TestNtf::NTF_TEST));
    NotificationBus::PostNotification(nullptr, TestNtf::NTF_TEST);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(zx::Log::CapturedContains("Notify list not found in PostNotification: NTF_TEST"));
}

TEST_F(Notifications, DeadObserversAreSkippedThenPrunedAndTheListStays) {
    Listener* a = Make("a");
    NotificationBus::AddObserver(a, TestNtf::NTF_TEST);
    zx::Scene::Get().Destroy(&a->gameObject());
    Step();
    // This post meets the dead entry, calls nobody and leaves the list with a count of 0.
    NotificationBus::PostNotification(nullptr, TestNtf::NTF_TEST);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(NotificationBus::HasList(TestNtf::NTF_TEST));
    EXPECT_EQ(NotificationBus::ObserverCount(TestNtf::NTF_TEST), 0u);
    // Restarting the capture discards the earlier lines, so the check below sees only what the
    // second post writes.
    zx::Log::EndCapture();
    zx::Log::BeginCapture();
    NotificationBus::PostNotification(nullptr, TestNtf::NTF_TEST);
    EXPECT_TRUE(zx::Log::Captured().empty()) << "an empty list is found and calls nobody";
}

TEST_F(Notifications, EmptyNamesAreLoggedAndIgnored) {
    Listener* a = Make("a");
    // An empty name is turned away with a log line at both ends, registering and posting, and
    // neither call throws.
    NotificationBus::AddObserver(a, {});
    EXPECT_TRUE(zx::Log::CapturedContains("Null name specificed for notification in AddObserver."));
    NotificationBus::PostNotification(nullptr, NotificationName{});
    EXPECT_TRUE(zx::Log::CapturedContains("Null name sent to PostNotification."));
    EXPECT_TRUE(gCalls.empty());
}

// The outer post of NTF_FIRST is still delivering when OnFirst posts NTF_TEST, so the bus has to
// bear a second delivery inside the first. The inner one reaches "a" before the outer returns.
TEST_F(Notifications, PostingFromAHandlerNests) {
    struct Relay : zx::Component {
        void OnFirst() { NotificationBus::PostNotification(this, TestNtf::NTF_TEST); }
        const zx::MessageTable* GetMessageTable() const override {
            static const zx::MessageTable table =
                MakeNotificationTable<Relay>(nullptr, {{TestNtf::NTF_FIRST, &Relay::OnFirst}});
            return &table;
        }
    };
    Relay* relay = zx::Scene::Get().CreateObject("relay")->AddComponent<Relay>();
    Listener* a = Make("a");
    NotificationBus::AddObserver(relay, TestNtf::NTF_FIRST);
    NotificationBus::AddObserver(a, TestNtf::NTF_TEST);
    NotificationBus::PostNotification(nullptr, TestNtf::NTF_FIRST);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:"}));
}

TEST(NotificationPayload, ReadsIntsAndTextsOfEitherBox) {
    Notification n(
        nullptr, TestNtf::NTF_X,
        {{"result", int32_t{3}}, {"dataStr", std::string("12")}, {"bad", std::string("12x")}});
    EXPECT_EQ(n.GetInt("result"), 3);
    EXPECT_EQ(n.GetInt("dataStr"), 12);
    // A text must be a number as a whole: "12x" gives the fallback -1, not 12. With no fallback
    // named, a missing key gives 0.
    EXPECT_EQ(n.GetInt("bad", -1), -1);
    EXPECT_EQ(n.GetInt("absent"), 0);
    EXPECT_EQ(n.GetString("result"), "3");
    EXPECT_EQ(n.GetString("absent"), "");
}

}  // namespace
