#include <gtest/gtest.h>

#include "SpawnRig.h"
#include "flow/GameManager.h"
#include "spawn/LadderNode.h"
#include "spawn/LadderStep.h"
#include "world/RoadManager.h"

using namespace spawntest;

namespace {

class LadderTest : public SpawnTest {
protected:
    // A case that lays more strides than the default 40 patterns passes its own number, as the
    // hundred-stride one does with 400.
    void StartPlainRun(int easyPatterns = 40) {
        StartRun({0, 400}, TaggedSet(easyPatterns, 1, 1, 0));
    }
};

}  // namespace

TEST_F(LadderTest, BuildsTwentyStepsOfThirtyOneNumberedNodes) {
    StartPlainRun();
    ASSERT_EQ(maestro->stepsArray.size(), 20u);
    ASSERT_EQ(maestro->nodesArray.size(), 620u);
    for (int s = 0; s < 20; ++s) {
        const LadderStep* step = maestro->stepsArray[static_cast<size_t>(s)].get();
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->gameObject().name(), "Step " + std::to_string(s));
        EXPECT_EQ(step->currentIndex, s);
        // Twenty steps 3 apart cover 60, the length of one stride, so the patterns of neighbouring
        // strides join without a gap.
        EXPECT_FLOAT_EQ(step->transform().localPosition().z, 3.0f * s + 118.8f);
    }
    // Ids run step by step, as step * 31 + local index. Id 47 is node 16 of step 1 and sits at x =
    // 10; node 15 is the middle one, at x = 0.
    for (int id : {0, 31, 47, 619}) {
        const LadderNode* node = maestro->nodesArray[static_cast<size_t>(id)].get();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->worldId, id);
        EXPECT_EQ(node->localId, id % 31);
        EXPECT_FLOAT_EQ(node->transform().localPosition().x, (id % 31 - 15) * 10.0f);
    }
    EXPECT_EQ(maestro->GetNodeIndex(19, 30), 619);
    EXPECT_EQ(maestro->GetNodeIndex(0, 0), 0);
    EXPECT_FLOAT_EQ(RoadManager::roadBirthZ, 118.8f);
}

TEST_F(LadderTest, FirstFrameLaysStridesUpToLookAhead) {
    struct Case {
        float craftZ;
        int strides;
        float cursorZ;
    };
    // With the craft at 0, nine strides take the cursor from -60 to 480. At 100 the limit is 580,
    // so 540 still allows a stride and the eleventh ends at 600.
    for (const Case c : {Case{0.0f, 9, 480.0f}, Case{100.0f, 11, 600.0f}}) {
        SCOPED_TRACE(c.craftZ);
        StandInKind::started.clear();
        StartPlainRun();
        SetCraftZ(c.craftZ);
        maestro->Process();
        EXPECT_FLOAT_EQ(CursorZ(), c.cursorZ);
        ASSERT_EQ(StandInKind::started.size(), static_cast<size_t>(c.strides));
        // Each stride lays the pattern at the cursor's new place: the object of the
        // stride with the cursor at z stands on step 0 at z + 118.8.
        const auto& last = StandInKind::started.back();
        EXPECT_EQ(last.node, 15);
        const GroundObject* object = factory->enemyArray[static_cast<size_t>(last.id)].get();
        EXPECT_FLOAT_EQ(object->transform().position().z, c.cursorZ + 118.8f);
    }
}

TEST_F(LadderTest, StrideTestIsStrict) {
    StartPlainRun();
    maestro->Process();
    const size_t laid = StandInKind::started.size();
    SetCraftZ(0.0f);  // cursor at 480 = craft z + 480: no stride
    maestro->Process();
    EXPECT_EQ(StandInKind::started.size(), laid);
    // The limit is now 480.5, just above the cursor, so exactly one more stride is due.
    SetCraftZ(0.5f);
    maestro->Process();
    EXPECT_EQ(StandInKind::started.size(), laid + 1);
    EXPECT_FLOAT_EQ(CursorZ(), 540.0f);
}

TEST_F(LadderTest, HundredStridesAFrameAtMostWithOneWarning) {
    StartPlainRun(400);
    SetCraftZ(7000.0f);  // 125 strides needed from the parked cursor
    maestro->Process();
    // The cap stops the cursor at 5940, short of the limit of 7480. The next Process carries on
    // from there with 26 strides and ends at 7500.
    EXPECT_FLOAT_EQ(CursorZ(), -60.0f + 100 * 60.0f);
    int warnings = 0;
    for (const auto& line : zx::Log::Captured()) {
        warnings += line == "WARNING -> max iterations exceeded on cursor !";
    }
    EXPECT_EQ(warnings, 1);
    maestro->Process();
    EXPECT_FLOAT_EQ(CursorZ(), 7500.0f);
}

TEST_F(LadderTest, CraftAboutToDieHaltsTheDispenserAndLaysNoMore) {
    StartPlainRun();
    maestro->Process();
    const size_t laid = StandInKind::started.size();
    jumper->willDie = true;
    // Moving the craft on would normally call for five strides, from 480 to 780, so an unchanged
    // count shows that willDie stops the laying.
    SetCraftZ(300.0f);
    maestro->Process();
    EXPECT_EQ(dispenser->currentState, ObjectDispenser::kStateWaveHalt);
    EXPECT_EQ(maestro->currentState, Ladder::kStateWaitPlayerGone);
    EXPECT_EQ(StandInKind::started.size(), laid);
    EXPECT_FALSE(dispenser->EvaluateNextPatternReadyToLoad());
    SetCraftZ(900.0f);
    maestro->Process();
    EXPECT_EQ(StandInKind::started.size(), laid);
    // Distance alone doesn't end the wait; the ladder goes to game over once the craft's state is
    // Dead.
    jumper->currentState = PlayerCraft::Dead;
    maestro->Process();
    EXPECT_EQ(maestro->currentState, Ladder::kStateGameOver);
}

TEST_F(LadderTest, EmptyRoadTargetLeavesStridesEmptyAndOnlyDropsAboveOne) {
    StartPlainRun();
    // Two empty strides come before each pattern, so the nine strides of the first frame lay
    // three.
    maestro->emptyRoadTarget = 2;
    maestro->Process();
    // Nine strides: empty, empty, pattern, empty, empty, pattern, ...
    EXPECT_EQ(StandInKind::started.size(), 3u);
    for (auto [before, after] : {std::pair{3, 2}, {1, 1}, {0, 0}}) {
        maestro->emptyRoadTarget = before;
        maestro->DecrementEmptyRoad();
        EXPECT_EQ(maestro->emptyRoadTarget, after);
    }
}

TEST_F(LadderTest, StepGlidesOneSlotAndSlotZeroReentersAtTheFarEnd) {
    StartPlainRun();
    LadderStep* second = maestro->stepsArray[1].get();
    // A step in a slot above 0 glides one slot nearer. After a quarter second it has done 0.525 of
    // the 3 units, and the second quarter brings it to rest in slot 0.
    second->DoStep();
    Step(1, 0.25f);
    maestro->Process();
    EXPECT_EQ(second->currentState, LadderStep::Rotate);
    EXPECT_NEAR(second->transform().localPosition().z, 118.8f + 3.0f - 3.0f * 0.525f, 1e-3f);
    Step(1, 0.25f);
    maestro->Process();
    EXPECT_EQ(second->currentState, LadderStep::Idle);
    EXPECT_EQ(second->currentIndex, 0);
    EXPECT_EQ(maestro->GetStepIdAtRelativePosition(0), 0);  // step 0 still sits there too

    LadderStep* first = maestro->stepsArray[0].get();
    // Slot 0 has no nearer slot, so this step falls instead and comes back in slot 19, at 57
    // beyond the first.
    first->DoStep();
    EXPECT_EQ(first->currentState, LadderStep::Falling);
    Step(1, 0.5f);
    maestro->Process();
    EXPECT_EQ(first->currentIndex, 19);
    EXPECT_FLOAT_EQ(first->transform().localPosition().z, 118.8f + 57.0f);
    // Step 1 has moved to slot 0 and nothing has taken its place, so the lookup finds no step,
    // returns -1 and logs the error.
    EXPECT_EQ(maestro->GetStepIdAtRelativePosition(1), -1);
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: Unable to get the step ID from the given relative step position of: 1"));
}

namespace {

// Counts the fade-outs asked for in place of running them.
class FlowRecorder : public GameManager {
public:
    int fadeOuts = 0;
    void StartFadeOut() override { ++fadeOuts; }
};

}  // namespace

// The run engine's own sequencing: Init of every part, one ladder step, pattern
// mode, a frame of grace, then the first playing frame lays the first strides.
TEST_F(LadderTest, RunEngineSequenceLaysTheOpeningStrides) {
    auto* flow = zx::Scene::Get().CreateObject("Flow")->AddComponent<FlowRecorder>();
    GameRegistry::gameManager = flow;
    // Patterns, templates and cache counts must be in place before the engine is enabled, because
    // its first frames initialise the parts that use them.
    PatternDefs::SetPatternData(TaggedSet(12, 1, 1, 0));
    factory->enemyTemplates = {KindPath(0), KindPath(1)};
    factory->enemyTypeCacheCount = {0, 40};
    engine->SetEnabled(true);
    Step(3);
    EXPECT_EQ(engine->currentState, RunEngine::kStateIdle);
    // The tags show that the easy patterns are laid in their stored order, one for each of the
    // nine opening strides.
    EXPECT_EQ(LaidTags(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FLOAT_EQ(CursorZ(), 480.0f);
    EXPECT_EQ(flow->fadeOuts, 1);
    // The limit rises to 510, which allows one stride more, while the fade-out is not asked for
    // again.
    SetCraftZ(30.0f);
    Step(1);
    EXPECT_EQ(LaidTags().size(), 10u);
    EXPECT_EQ(flow->fadeOuts, 1);
}
