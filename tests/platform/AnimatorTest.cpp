/*
 * Checks an animator by stepping a scene frame by frame and comparing what came out with times
 * worked out by hand. The fixture puts the animator and a receiver on one object; clip events are
 * message names, which the receiver's table turns into handler calls that append to a list. The
 * tests read that list for the order and number of events, and read the animator for clip, time
 * and parameters. Clips must be added before they are played, and events arrive as the scene is
 * stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Animator.h"

namespace {

using zx::Animator;

class EventReceiver : public zx::Component {
public:
    std::vector<std::string> got;
    Animator* animator = nullptr;
    // Records the clip time seen inside the handler, so a test can tell at which clip time the
    // event was raised. std::to_string prints six decimals, hence "start:0.000000".
    void Start_() { got.push_back("start:" + std::to_string(animator->clipTime())); }
    void Throw() { got.push_back("throw"); }
    // Switches clips from inside an event, so the animator has to cope with Play being called
    // while it is still raising events.
    void Reset() {
        got.push_back("reset");
        animator->Play("idle");
    }
    const zx::MessageTable* GetMessageTable() const override {
        // Static, so the table is built once and the returned address stays valid after the call.
        static const zx::MessageTable table = zx::MakeMessageTable<EventReceiver, zx::Message>(
            nullptr, {{"ANIM_EVENT_START", &EventReceiver::Start_},
                      {"ANIM_EVENT_THROW_STONE", &EventReceiver::Throw},
                      {"ANIM_EVENT_RESET_IDLE_SUB_ANIM", &EventReceiver::Reset}});
        return &table;
    }
};

class AnimatorTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        zxtest::SceneTest::SetUp();
        zx::SceneObject* hand = zx::Scene::Get().CreateObject("hand");
        animator = hand->AddComponent<Animator>();
        receiver = hand->AddComponent<EventReceiver>();
        // Must be set before a clip raises ANIM_EVENT_START, because Start_ dereferences it.
        receiver->animator = animator;
    }
    Animator* animator = nullptr;
    EventReceiver* receiver = nullptr;
};

TEST_F(AnimatorTest, ParametersByNameAndHashAndTriggersUntilConsumed) {
    animator->SetInteger("Animation_int", 7);
    animator->SetFloat("Speed_f", 0.3f);
    animator->SetBool("Shoot_b", true);
    // Set by name and read by hash: both forms must reach the same parameter.
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Animation_int")), 7);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 0.3f);
    EXPECT_TRUE(animator->GetBool("Shoot_b"));
    // A parameter that was never set reads as zero or false instead of failing.
    EXPECT_EQ(animator->GetInteger("WeaponType_int"), 0);
    EXPECT_FALSE(animator->GetBool("Missing_b"));
    EXPECT_NE(Animator::StringToHash("Point"), Animator::StringToHash("GrabStickFront"));

    const int point = Animator::StringToHash("Point");
    animator->SetTrigger(point);
    // GetTrigger only looks: the trigger is still there for ConsumeTrigger, which returns true
    // once and clears it. Setting by hash and consuming by name must hit the same trigger.
    EXPECT_TRUE(animator->GetTrigger("Point"));
    EXPECT_TRUE(animator->ConsumeTrigger("Point"));
    EXPECT_FALSE(animator->ConsumeTrigger(point));
    animator->SetTrigger("Point");
    animator->ResetTrigger("Point");
    EXPECT_FALSE(animator->ConsumeTrigger("Point"));
}

TEST_F(AnimatorTest, ProceduresPoseChildrenFromParametersAndSpeed) {
    zx::SceneObject* wheel = zx::Scene::Get().CreateObject("wheel", &animator->transform());
    // The procedure's dt already includes the animator's speed. Sixty steps at speed 1 move the
    // wheel 3 x 1 s = 3; thirty at speed 2 add 3 x 0.5 s x 2 = 3, giving 6.
    animator->AddProcedure([wheel](Animator& a, float dt) {
        wheel->transform().Translate({0, 0, a.GetFloat("Speed_f") * dt});
    });
    animator->SetFloat("Speed_f", 3.0f);
    Step(60);  // one second at speed 1
    EXPECT_NEAR(wheel->transform().localPosition().z, 3.0f, 1e-3f);
    animator->speed = 2.0f;
    Step(30);
    EXPECT_NEAR(wheel->transform().localPosition().z, 6.0f, 1e-3f);
    animator->speed = 1.0f;
    zx::Time::timeScale = 0.0f;  // game paused: a game-time animator holds still
    Step(30);
    EXPECT_NEAR(wheel->transform().localPosition().z, 6.0f, 1e-3f);
    // Menu mode ignores the zero time scale. The expected move is 3 x 0.16 s = 0.48, so ten of
    // these steps count 16 ms each.
    animator->updateMode = Animator::UpdateMode::Menu;
    Step(10);
    EXPECT_NEAR(wheel->transform().localPosition().z, 6.0f + 3.0f * 0.16f, 1e-3f);
    zx::Time::timeScale = 1.0f;
}

TEST_F(AnimatorTest, ClipEventsReachTheObjectOnceEachAtTheirTimes) {
    // The events are listed latest first, yet must be raised in order of time.
    animator->AddClip({"throw",
                       1.0f,
                       false,
                       {{0.5f, "ANIM_EVENT_THROW_STONE"}, {0.0f, "ANIM_EVENT_START"}},
                       nullptr});
    ASSERT_TRUE(animator->Play("throw"));
    Step(29);  // 0.483 s
    EXPECT_EQ(receiver->got, std::vector<std::string>{"start:0.000000"});
    // 31 steps are 0.517 s, just past the event at 0.5 s.
    Step(2);
    EXPECT_EQ(receiver->got.size(), 2u);
    EXPECT_EQ(receiver->got.back(), "throw");
    // Runs well past the end: a clip that doesn't loop stops, holds its time at its length and
    // raises nothing again.
    Step(60);
    EXPECT_EQ(receiver->got.size(), 2u);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->clipTime(), 1.0f);
}

TEST_F(AnimatorTest, LoopingClipRaisesItsEventsEveryLapAndHandlersMaySwitchClips) {
    std::vector<float> poses;
    animator->AddClip(
        {"spin", 0.25f, true, {{0.1f, "ANIM_EVENT_THROW_STONE"}}, [&poses](Animator&, float t) {
             poses.push_back(t);
         }});
    animator->AddClip({"wave", 0.5f, false, {{0.2f, "ANIM_EVENT_RESET_IDLE_SUB_ANIM"}}, nullptr});
    animator->AddClip({"idle", 1.0f, true, {}, nullptr});
    animator->Play("spin");
    Step(60);
    // One second is four laps of 0.25 s, with the event due at 0.1, 0.35, 0.6 and 0.85 s.
    EXPECT_EQ(std::count(receiver->got.begin(), receiver->got.end(), "throw"), 4);
    ASSERT_FALSE(poses.empty());
    // The pose time must wrap before the pose callback sees it, even on a frame that crosses the
    // end of a lap.
    for (float t : poses) {
        EXPECT_GE(t, 0.0f);
        EXPECT_LT(t, 0.25f);
    }

    animator->Play("wave");
    // At 0.2 s the handler plays "idle". The rest of the half second must not bring "wave" back or
    // stop the new clip.
    Step(30);
    EXPECT_EQ(receiver->got.back(), "reset");
    EXPECT_EQ(animator->currentClip(), "idle");
    EXPECT_TRUE(animator->IsPlaying());
}

TEST_F(AnimatorTest, UnknownClipsAndUnansweredEventsAreLoggedOnce) {
    EXPECT_FALSE(animator->Play("nope"));
    EXPECT_TRUE(zx::Log::CapturedContains("no clip called \"nope\""));
    animator->AddClip({"blink", 0.1f, true, {{0.05f, "ANIM_EVENT_NOBODY"}}, nullptr});
    animator->Play("blink");
    // Half a second holds several laps of 0.1 s, so the event goes unanswered repeatedly but may
    // be logged only once.
    Step(30);
    int lines = 0;
    for (const std::string& line : zx::Log::Captured()) {
        lines += line.find("ANIM_EVENT_NOBODY") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
