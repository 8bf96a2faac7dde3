// The interpolator's wave and the 2D spring's numbers.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "run/RunEngine.h"
#include "util/Interpolator.h"
#include "util/Spring2D.h"

namespace {

// The tests call Process by hand and never step the scene, so a frame time stays in force until
// SetFrame is called again.
class Motion : public zxtest::SceneTest {
protected:
    /// Sets the frame time the primitives read, as a frame would.
    void SetFrame(float dt) { zx::Time::deltaTime = dt * zx::Time::timeScale; }
};

TEST_F(Motion, InterpolatorRisesReversesAndReportsTheEnds) {
    // A one second stroke with no delay and no hold: at 0.25 s a frame, four calls go up and four
    // come down. Quarters are exact in binary, so the values can be compared with plain equality.
    Interpolator i(1.0f, 0.0f, 0.0f, false);
    SetFrame(0.25f);
    std::vector<float> values;
    std::vector<int32_t> results;
    for (int k = 0; k < 8; ++k) {
        results.push_back(i.Process());
        values.push_back(i.value());
    }
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    // The call that arrives at an end reports it: the fourth lands on 1.0 and gives the turn, the
    // eighth is back at 0.0 and gives completion.
    EXPECT_EQ(results[3], Interpolator::kDirChanged);
    EXPECT_EQ(results[7], Interpolator::kCompleted);
    EXPECT_EQ(results[4], Interpolator::kInterpolating);
}

TEST_F(Motion, InterpolatorWaitsForItsStartDelayAndHoldsAtTheEnds) {
    Interpolator i(0.5f, 0.5f, 0.5f, false);
    SetFrame(0.25f);
    i.Process();
    EXPECT_EQ(i.value(), 0.0f) << "still waiting";
    // Two frames of 0.25 s use up the 0.5 s delay, and this second one also moves the value by
    // 0.25 / 0.5 = 0.5.
    i.Process();  // the delay is over and the stroke starts in the same call
    EXPECT_FLOAT_EQ(i.value(), 0.5f);
    EXPECT_EQ(i.Process(), Interpolator::kDirChanged);
    i.Process();  // holding: 0.5 s at the top
    EXPECT_EQ(i.value(), 1.0f);
    i.Process();
    EXPECT_FLOAT_EQ(i.value(), 0.5f) << "the hold ended and it runs back";
    // The value is halfway down here, so a call that ignored the pause would take it to 0.
    i.Pause();
    i.Process();
    EXPECT_FLOAT_EQ(i.value(), 0.5f);
}

TEST_F(Motion, InterpolatorTimeFollowsScrollFactorAndPause) {
    Interpolator follows(1.0f, 0.0f, 0.0f, true);
    Interpolator plain(1.0f, 0.0f, 0.0f, false);
    RunEngine::scrollFactor = 0.5f;
    SetFrame(0.1f);
    follows.Process();
    plain.Process();
    // The follower moves by 0.1 * 0.5 = 0.05, the plain one by the full 0.1.
    EXPECT_FLOAT_EQ(follows.value(), 0.05f);
    EXPECT_FLOAT_EQ(plain.value(), 0.1f);
    // The scale goes in before SetFrame, which multiplies by it, so the one second asked for
    // becomes a frame time of 0.
    zx::Time::timeScale = 0.0f;
    SetFrame(1.0f);
    follows.Process();
    EXPECT_FLOAT_EQ(follows.value(), 0.05f + 0.016f) << "paused: a fixed 0.016, unscaled";
}

TEST(Curves, EaseAndLerpValues) {
    // The curve uses 3.14 for pi, so its end falls just short of 1.
    EXPECT_FLOAT_EQ(Interpolator::LinearToCosInterpolation(1.0f), 0.5f - 0.5f * std::cos(3.14f));
    EXPECT_LT(Interpolator::LinearToCosInterpolation(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Interpolator::LinearToSquareInterpolation(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Interpolator::LinearToSquareInvertedInterpolation(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Interpolator::LerpParabola({0, 0, 0}, {10, 0, 0}, 0.75f).x, 5.0f);
    // (25 - 10) / (20 - 10) = 1.5: a value outside the range is not clamped.
    EXPECT_FLOAT_EQ(Interpolator::GetInterpolationParameterForValue(10, 20, 25), 1.5f);
    // Both inputs have z = 5, yet the result has z = 0, as only x and y are blended.
    EXPECT_FLOAT_EQ(Interpolator::Lerp2DEx({0, 0, 5}, {2, 4, 5}, 0.5f).z, 0.0f);
}

TEST_F(Motion, SpringFirstStepAndComingToRest) {
    Spring2D* s = zx::Scene::Get().CreateObject("s")->AddComponent<Spring2D>();
    s->SetP1({0, 0});
    s->SetP0({1, 0});
    SetFrame(1.0f / 60.0f);
    s->Process();
    EXPECT_NEAR(s->p1.x, 0.06f, 1e-5f);
    EXPECT_NEAR(s->energy.x, 1.28f, 1e-5f);
    float maxX = 0.0f;
    int steps = 0;
    // The step limit ends the loop if the spring never comes to rest.
    while (!s->IsIdle() && steps < 10000) {
        s->Process();
        maxX = std::max(maxX, s->p1.x);
        ++steps;
    }
    EXPECT_TRUE(s->IsIdle());
    EXPECT_GT(maxX, 1.0f) << "it overshoots before resting";
    // An exact compare: at rest the point must lie on the target itself, not merely near it.
    EXPECT_EQ(s->p1, glm::vec2(1, 0));
}

TEST_F(Motion, SpringStepIsCappedAtATenth) {
    Spring2D* a = zx::Scene::Get().CreateObject("a")->AddComponent<Spring2D>();
    Spring2D* b = zx::Scene::Get().CreateObject("b")->AddComponent<Spring2D>();
    a->SetP0({1, 0});
    b->SetP0({1, 0});
    // A 0.5 s frame must move the first spring no further than a 0.1 s frame moves the second.
    SetFrame(0.5f);
    a->Process();
    SetFrame(0.1f);
    b->Process();
    EXPECT_FLOAT_EQ(a->p1.x, b->p1.x);
}

}  // namespace
