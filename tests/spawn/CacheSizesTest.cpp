// The factory's default cache sizes against what the authored patterns put on
// the ground at once: the real dispenser walks its play order (easy, medium,
// hard, reshuffled hard, the coin patterns slipped in, repeats included) over
// the real pattern data, and every window of strides that can be live together
// must find a free copy of each object it asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameSession.h"
#include "objects/GroundObjectKinds.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "run/CraftCamera.h"
#include "scenario/GameRig.h"
#include "spawn/Ladder.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "spawn/PatternDefs.h"

namespace {

using Defs = PatternDefs;
using Factory = ObjectFactory;
constexpr size_t kTypes = Factory::kEnemyW + 1;
using Counts = std::array<int32_t, kTypes>;

class CacheSizeTest : public zxtest::GameRig {};

/// The hostile types a type-19 node with this selector can become: the one its
/// selector names once the wanted level allows it (any for -1), and the police
/// an unwanted craft meets one time in six whatever the selector.
std::vector<int32_t> HostilesOf(int32_t selector) {
    const int32_t bySelector[4] = {Factory::kEnemyD, Factory::kEnemyE, Factory::kEnemyC,
                                   Factory::kEnemyB};
    std::vector<int32_t> types = {Factory::kEnemyD};
    for (int32_t s = 0; s < 4; ++s) {
        if (selector == -1 || selector == s) {
            types.push_back(bySelector[s]);
        }
    }
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    return types;
}

/// Objects per type that one pattern asks for (a hostile node counts for every
/// type it can become).
Counts CountPattern(const Defs::Pattern& pattern) {
    Counts c{};
    for (const Defs::StepperPattern& step : pattern) {
        for (size_t j = 0; j < step.nodeInstruction.size(); ++j) {
            if (step.nodeInstruction[j] != Defs::kNiEnmy) {
                continue;
            }
            const int32_t type = step.nodeParamA[j];
            if (type == Defs::kNpEnS) {
                for (int32_t hostile : HostilesOf(step.nodeParamB[j])) {
                    ++c[static_cast<size_t>(hostile)];
                }
            } else if (type >= 0 && type < static_cast<int32_t>(kTypes)) {
                ++c[static_cast<size_t>(type)];
            }
        }
    }
    return c;
}

/// How far behind the camera objects of the type's kind are let go.
float LeftBehind(int32_t type) {
    if (type == Factory::kEnemyT) {
        return Chaser::kLeftBehind;
    }
    if (type >= Factory::kEnemyC && type <= Factory::kEnemyE) {
        return Hostile::kLeftBehind;
    }
    if (type == Factory::kEnemyCoin) {
        return Coin::kLeftBehind;
    }
    return Abductee::kLeftBehind;  // props, vehicles and people
}

}  // namespace

TEST_F(CacheSizeTest, EveryObjectLiveAtOnceAlongThePlayOrderHasACopy) {
    ASSERT_TRUE(Defs::LoadPatternDefs());
    const auto& blocks = Defs::patternData.allPatterns;

    // How far the camera trails the craft in play.
    content::BuildBootScene();
    zx::SceneObject* cameraObject = zx::Scene::Get().Find("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    CraftCamera* camera = cameraObject->GetComponent<CraftCamera>();
    ASSERT_NE(camera, nullptr);
    camera->UpdatePlayerOffsetToIdleManager();
    const float cameraBehind = -camera->playerOffset.z;
    ASSERT_GT(cameraBehind, 0.0f);

    // A stride at cursor z lays its pattern from z + first slot to z + last slot.
    // The ladder strides while the cursor is less than the craft's z plus the look
    // ahead, so the newest stride is less than one stride beyond it; an object is
    // let go once it is its kind's distance behind the camera. Strides 60 apart
    // in that span are live together.
    const float newest = Ladder::kLookAheadZ + Ladder::kPatternSizeZ;
    const float lastSlot = Ladder::GetStepPositionForIndex(Ladder::kStepsCount - 1).z;
    auto liveStrides = [&](int32_t type) {
        const float span = newest + cameraBehind + LeftBehind(type) + lastSlot;
        return static_cast<size_t>(std::ceil(span / Ladder::kPatternSizeZ));
    };

    // The real order, under many seeds: repeat counts, coin patterns and the hard
    // reshuffles are drawn from the shared generator.
    constexpr int kSeeds = 200;
    constexpr int kStrides = 600;
    Counts need{};
    GameSession::fixedSeed = true;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        zx::Random::InitState(static_cast<uint32_t>(seed));
        auto* dispenser = zx::Scene::Get()
                              .CreateObject("Dispenser" + std::to_string(seed))
                              ->AddComponent<ObjectDispenser>();
        dispenser->Init();
        dispenser->StartPatternMode();
        std::vector<Counts> strides;
        strides.reserve(kStrides);
        for (int s = 0; s < kStrides; ++s) {
            const auto& block = blocks[static_cast<size_t>(dispenser->patternType)].pattern;
            strides.push_back(CountPattern(block[static_cast<size_t>(dispenser->patternIndex)]));
            ASSERT_TRUE(dispenser->EvaluateNextPatternReadyToLoad());
        }
        for (size_t type = 0; type < kTypes; ++type) {
            const size_t window = liveStrides(static_cast<int32_t>(type));
            int32_t inWindow = 0;
            for (size_t s = 0; s < strides.size(); ++s) {
                inWindow += strides[s][type];
                if (s >= window) {
                    inWindow -= strides[s - window][type];
                }
                need[type] = std::max(need[type], inWindow);
            }
        }
        zx::Scene::Get().Destroy(&dispenser->gameObject());
    }

    const std::vector<int32_t> sizes = Factory::DefaultCacheCounts();
    ASSERT_EQ(sizes.size(), kTypes);
    for (size_t type = 0; type < kTypes; ++type) {
        // Chasers follow the craft until they are shot down, so no window bounds
        // them: their cache caps how many can chase at once.
        if (type == static_cast<size_t>(Factory::kEnemyB)) {
            continue;
        }
        EXPECT_GE(sizes[type], need[type])
            << "type " << type << " has " << sizes[type] << " copies but " << need[type]
            << " can be live at once (" << liveStrides(static_cast<int32_t>(type)) << " strides)";
    }
    // The patterns ask for every kind of object, so the check above is not empty.
    for (int32_t type : {Factory::kEnemyCoin, Factory::kEnemyA, Factory::kEnemyO, Factory::kEnemyP,
                         Factory::kEnemyT, Factory::kEnemyV}) {
        EXPECT_GT(need[static_cast<size_t>(type)], 0) << type;
    }
}
