/*
 * Drives the object dispenser one stride at a time against small hand-built pattern sets and
 * checks what it lays. A test starts a run with a number of copies per object type, strides, and
 * then reads the shared StandInKind::started log, where paramC carries the tag of the pattern an
 * object came from. Tags start at 0 for easy, 100 for medium, 200 for hard and 300 for coins. The
 * log and the random generator outlast a run, so tests with several runs clear the log before each
 * StartRun.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "SpawnRig.h"
#include "platform/Random.h"

using namespace spawntest;
using Defs = PatternDefs;

namespace {

class DispenserTest : public SpawnTest {
protected:
    /// Lays `strides` patterns, one per stride, and returns their tags.
    std::vector<int32_t> Lay(int strides) {
        // The log may already hold earlier strides; starting here makes successive calls return
        // just their own tags.
        const size_t from = StandInKind::started.size();
        for (int i = 0; i < strides; ++i) {
            dispenser->EvaluateNextPatternReadyToLoad();
        }
        std::vector<int32_t> tags;
        for (size_t i = from; i < StandInKind::started.size(); ++i) {
            tags.push_back(StandInKind::started[i].paramC);
        }
        return tags;
    }
    /// A set whose first easy pattern carries a repeat instruction.
    Defs::AllPatterns RepeatSet(int32_t p1, int32_t p2) {
        Defs::AllPatterns data = TaggedSet(3, 1, 1, 0);
        auto& step = data.allPatterns[Defs::Easy].pattern[0][0];
        step.patternInstruction = Defs::kPiRep;
        step.patternParam1 = p1;
        step.patternParam2 = p2;
        return data;
    }
    // Counts the leading zeros, since the first pattern's tag is 0: {0, 0, 0, 1, 2} gives 3.
    // Callers must lay enough strides to get past the repeats.
    int PlaysOfFirstPattern(const std::vector<int32_t>& tags) {
        const auto it = std::find_if(tags.begin(), tags.end(), [](int32_t t) { return t != 0; });
        return static_cast<int>(it - tags.begin());
    }
};

}  // namespace

TEST_F(DispenserTest, WalksEasyThenMediumThenHardThenReshuffledHard) {
    // The first list holds the copies per object type, indexed by type: none of type 0, 400 of
    // type 1. The set has 3 easy, 2 medium, 4 hard and no coin patterns, so 9 strides walk it
    // once.
    StartRun({0, 400}, TaggedSet(3, 2, 4, 0));
    EXPECT_EQ(Lay(9), (std::vector<int32_t>{0, 1, 2, 100, 101, 200, 201, 202, 203}));
    EXPECT_EQ(dispenser->patternType, Defs::Hard);
    // After the hard block each round is a fresh permutation of it.
    std::set<std::vector<int32_t>> rounds;
    for (int round = 0; round < 6; ++round) {
        std::vector<int32_t> tags = Lay(4);
        std::vector<int32_t> sorted = tags;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int32_t>{200, 201, 202, 203}));
        rounds.insert(tags);
    }
    // A fresh permutation may equal an earlier one, so six distinct orders cannot be demanded;
    // more than one shows that the order changes.
    EXPECT_GT(rounds.size(), 1u);
}

TEST_F(DispenserTest, TheReshuffleRepeatsWithTheGeneratorsSeed) {
    std::vector<int32_t> first;
    for (int attempt = 0; attempt < 2; ++attempt) {
        StandInKind::started.clear();
        // Seeding comes before StartRun so that draws made while the run starts repeat as well.
        zx::Random::InitState(77);
        StartRun({0, 400}, TaggedSet(1, 1, 5, 0));
        // One easy and one medium pattern, the first pass over 5 hard ones, then three reshuffled
        // rounds of 5.
        Lay(2 + 5 + 15);
        if (attempt == 0) {
            first = LaidTags();
        } else {
            EXPECT_EQ(LaidTags(), first);
        }
    }
    // The mixer overwrites the list with a permutation of its indices, so its length matters and
    // the starting zeros do not.
    std::vector<int32_t> mixer = {0, 0, 0};
    zx::Random::InitState(5);
    Defs::PatternMixer(mixer);
    std::vector<int32_t> again = {0, 0, 0};
    zx::Random::InitState(5);
    Defs::PatternMixer(again);
    EXPECT_EQ(mixer, again);
}

TEST_F(DispenserTest, MixerDrawsPermutationsAndLeavesShortListsAlone) {
    std::vector<int32_t> one = {0};
    zx::Random::InitState(9);
    Defs::PatternMixer(one);
    EXPECT_EQ(one, std::vector<int32_t>{0});
    EXPECT_EQ(zx::Random::Seed(), 9u);  // no reseeding for a list shorter than 2

    std::set<std::vector<int32_t>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int32_t> list(5, 0);
        Defs::PatternMixer(list);
        std::vector<int32_t> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4}));
        seen.insert(list);
    }
    // Five entries have 120 orders, so a mixer stuck on a few of them would stay below this limit.
    EXPECT_GT(seen.size(), 20u);
}

TEST_F(DispenserTest, RepeatPlaysTheArmedCountAndArmsOncePerPosition) {
    struct Case {
        int32_t p1, p2;
        std::set<int> plays;
    };
    // p1 is the lowest count and p2 the number of counts to choose from: 2 and 3 give 2, 3 or 4
    // plays. With p2 at 0, both 0 and 1 in p1 give a single play.
    for (const Case& c : {Case{2, 3, {2, 3, 4}}, Case{0, 0, {1}}, Case{1, 0, {1}}}) {
        SCOPED_TRACE(std::to_string(c.p1) + " " + std::to_string(c.p2));
        std::set<int> seen;
        // The seen counts must equal the expected set, so each possible count has to turn up at
        // least once, which takes many runs.
        for (int run = 0; run < 60; ++run) {
            StandInKind::started.clear();
            StartRun({0, 400}, RepeatSet(c.p1, c.p2));
            // At most 4 plays plus tags 1 and 2 take 6 strides, so the two reads below stay inside
            // the 8 tags.
            std::vector<int32_t> tags = Lay(8);
            const int plays = PlaysOfFirstPattern(tags);
            seen.insert(plays);
            // After the repeats the list moves on in order.
            ASSERT_EQ(tags[static_cast<size_t>(plays)], 1);
            ASSERT_EQ(tags[static_cast<size_t>(plays) + 1], 2);
        }
        EXPECT_EQ(seen, c.plays);
    }
}

TEST_F(DispenserTest, HostileSlotFollowsTheWantedLevel) {
    // One type-19 node per pattern with the given selector.
    auto hostileSet = [](int32_t selector) {
        Defs::AllPatterns data = TaggedSet(1, 0, 0, 0);
        auto& pattern = data.allPatterns[Defs::Easy].pattern[0];
        pattern = TaggedPattern(7, Defs::kNpEnS, 15);
        pattern[0].nodeParamB[15] = selector;
        data.allPatterns[Defs::Easy].pattern.assign(50, pattern);
        return data;
    };
    struct Case {
        int32_t selector;
        int32_t wanted;
        std::set<int32_t> types;  ///< types that may appear
        bool someSkipped;
    };
    // Selectors 0, 1, 2 and 3 name types 4, 5, 3 and 2, and a slot is filled only if its selector
    // is not above the wanted level: selector 2 stays empty at level 1 and gives type 3 at level
    // 2. Selector -1 draws one, so at level 0 some slots stay empty and at level 3 none do. At
    // level -1, type 4 appears now and then instead.
    const std::vector<Case> cases = {
        {0, 0, {4}, false},           {1, 0, {}, true},   {1, 1, {5}, false}, {2, 1, {}, true},
        {2, 2, {3}, false},           {3, 2, {}, true},   {3, 3, {2}, false}, {-1, 0, {4}, true},
        {-1, 3, {2, 3, 4, 5}, false}, {2, -1, {4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("selector " + std::to_string(c.selector) + " wanted " +
                     std::to_string(c.wanted));
        StandInKind::started.clear();
        // 60 copies of each of the types 2 to 5 outnumber the 50 strides, so a missing object
        // comes from the wanted level and not from an exhausted cache.
        StartRun({0, 0, 60, 60, 60, 60}, hostileSet(c.selector));
        jumper->wantedLevel = c.wanted;
        Lay(50);
        std::set<int32_t> types;
        for (const auto& s : StandInKind::started) {
            types.insert(s.type);
            EXPECT_EQ(s.paramB, -1);  // a resolved hostile shows a random variant
        }
        // Where four types are possible, all must turn up. The other cases allow one type or none,
        // so the subset check and the non-empty check below together amount to equality.
        if (c.types.size() == 4) {
            EXPECT_EQ(types, c.types);
        } else {
            for (int32_t t : types) {
                EXPECT_TRUE(c.types.count(t)) << t;
            }
        }
        const bool skipped = StandInKind::started.size() < 50;
        EXPECT_EQ(skipped, c.someSkipped);
        if (!c.types.empty()) {
            EXPECT_FALSE(StandInKind::started.empty());
        }
    }
}

TEST_F(DispenserTest, UnwantedCraftMeetsPoliceOneTimeInSix) {
    Defs::AllPatterns data = TaggedSet(1, 0, 0, 0);
    auto pattern = TaggedPattern(7, Defs::kNpEnS, 15);
    pattern[0].nodeParamB[15] = 3;
    data.allPatterns[Defs::Easy].pattern.assign(600, pattern);
    // Only type 4 has copies, and 700 of them for 600 strides, so the cache cannot hold the count
    // down.
    StartRun({0, 0, 0, 0, 700}, data);
    jumper->wantedLevel = -1;
    Lay(600);
    const auto n = static_cast<double>(StandInKind::started.size());
    // The expected count is 600 / 6 = 100; the limits 60 and 140 leave room for chance.
    EXPECT_GT(n, 600.0 / 6 * 0.6);
    EXPECT_LT(n, 600.0 / 6 * 1.4);
}

TEST_F(DispenserTest, CoinPatternAfterEveryFourLaidPatterns) {
    StartRun({40, 400}, TaggedSet(12, 1, 1, 2));
    std::vector<int32_t> tags = Lay(12);
    // Coin patterns carry tags 300 and 301; the easy walk resumes where it left off.
    std::vector<int32_t> easy;
    for (size_t i = 0; i < tags.size(); ++i) {
        const bool coin = tags[i] >= 300;
        // Four patterns and one coin pattern make a cycle of 5: in 12 strides coins fall at i = 4
        // and i = 9.
        EXPECT_EQ(coin, i % 5 == 4) << i;
        if (!coin) {
            easy.push_back(tags[i]);
        }
    }
    EXPECT_EQ(easy, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(dispenser->patternType, Defs::Easy);
}

TEST_F(DispenserTest, LaysAPatternLastStepFirstOntoTheMatchingLadderSteps) {
    Defs::AllPatterns data = TaggedSet(1, 1, 1, 0);
    auto& pattern = data.allPatterns[Defs::Easy].pattern[0];
    // Entry k gets one object at node k tagged 90 + k, so node and tag both tell which entry a
    // started object came from.
    pattern = Defs::Pattern(5, Defs::StepperPattern::Empty());
    for (int k = 0; k < 5; ++k) {
        pattern[static_cast<size_t>(k)].nodeInstruction[static_cast<size_t>(k)] = Defs::kNiEnmy;
        pattern[static_cast<size_t>(k)].nodeParamA[static_cast<size_t>(k)] = 1;
        pattern[static_cast<size_t>(k)].nodeParamB[static_cast<size_t>(k)] = 2;
        pattern[static_cast<size_t>(k)].nodeParamC[static_cast<size_t>(k)] = 90 + k;
    }
    StartRun({0, 20}, data);
    dispenser->dumpPatternDebugData = true;
    // One stride lays all five entries and uses up the easy block, so the same call loads the
    // first medium pattern, as the last log check expects.
    dispenser->EvaluateNextPatternReadyToLoad();
    ASSERT_EQ(StandInKind::started.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& s = StandInKind::started[static_cast<size_t>(i)];
        const int entry = 4 - i;            // the last entry is laid first ...
        // Nodes are numbered through the ladder, 31 to a step: i = 0 gives entry 4 at node 4, i =
        // 4 gives entry 0 at 4 * 31 = 124.
        EXPECT_EQ(s.node, i * 31 + entry);  // ... on ladder step 0
        EXPECT_EQ(s.paramB, 2);
        EXPECT_EQ(s.paramC, 90 + entry);
    }
    EXPECT_EQ(dispenser->enemyCount, 5);
    EXPECT_TRUE(zx::Log::CapturedContains("P - Pattern Step; Pattern Index : 0 Cursor: 4"));
    EXPECT_TRUE(zx::Log::CapturedContains(
        "P - Instruction Index: 4 NI_ENMY 1 paramB 2 paramC 94 at node 4"));
    EXPECT_TRUE(zx::Log::CapturedContains("P - End of Pattern"));
    EXPECT_TRUE(
        zx::Log::CapturedContains("=========      P - Load Pattern type : MEDIUM  Index 0   "
                                  "================================"));
}

TEST_F(DispenserTest, OutOfCacheNodesAreSkippedSilently) {
    Defs::AllPatterns data = TaggedSet(1, 1, 1, 0);
    auto& step = data.allPatterns[Defs::Easy].pattern[0][0];
    for (size_t j = 0; j < 31; ++j) {
        step.nodeInstruction[j] = Defs::kNiEnmy;
        step.nodeParamA[j] = 1;
    }
    // The 31 nodes compete for 4 copies, so 27 are passed over. enemyCount must leave those out,
    // or a halted wave would wait for deaths that never come.
    StartRun({0, 4}, data);
    dispenser->EvaluateNextPatternReadyToLoad();
    EXPECT_EQ(StandInKind::started.size(), 4u);
    EXPECT_EQ(dispenser->enemyCount, 4);
    EXPECT_FALSE(zx::Log::CapturedContains("Out of enemy cache"));
}

TEST_F(DispenserTest, HaltedWaveClearsAfterTheLastDeath) {
    StartRun({0, 20}, TaggedSet(5, 1, 1, 0));
    Lay(5);
    ASSERT_EQ(dispenser->enemyCount, 5);
    dispenser->Halt();
    for (int i = 0; i < 5; ++i) {
        // Process runs before the kill, so the flag is checked with 5, 4, 3, 2 and 1 objects alive
        // and may change only after the fifth death.
        dispenser->Process();
        EXPECT_FALSE(dispenser->waveIsCleared);
        factory->enemyArray[static_cast<size_t>(StandInKind::started[static_cast<size_t>(i)].id)]
            ->Kill();
    }
    dispenser->Process();
    EXPECT_TRUE(dispenser->waveIsCleared);
    EXPECT_FALSE(dispenser->EvaluateNextPatternReadyToLoad());
    dispenser->NotifyEnemyHasBeenKilled(3);
    EXPECT_TRUE(zx::Log::CapturedContains("Enemy count went bellow zero with enemy index 3"));
}

TEST_F(DispenserTest, LoadErrorsKeepThePreviousPattern) {
    StartRun({0, 20}, TaggedSet(2, 1, 1, 0));
    // StartRun has already loaded a pattern; its pointer is the reference for both failed loads.
    // The easy block has 2 patterns, so index 7 is out of range.
    const Defs::Pattern* loaded = dispenser->patternPointer;
    dispenser->LoadPattern(Defs::Easy, 7);
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: Attempt to get a pattern index out of range. List: EASY index: 7"));
    dispenser->LoadPattern(Defs::Tutorial, 0);  // the set has no tutorial block
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: Unknown pattern type"));
    EXPECT_EQ(dispenser->patternPointer, loaded);
    EXPECT_EQ(dispenser->patternType, Defs::Easy);
}

TEST_F(DispenserTest, TestPatternIndexForcesOnePatternAndWarnsOnce) {
    dispenser->testPatternIndex = 1;
    StartRun({0, 40}, TaggedSet(3, 1, 1, 2));
    // Without the forced index the fifth stride would be a coin pattern, so six equal tags show
    // that it overrides the coin rhythm too.
    EXPECT_EQ(Lay(6), (std::vector<int32_t>(6, 1)));
    int warnings = 0;
    for (const auto& line : zx::Log::Captured()) {
        warnings += line == "WARNING: Testing pattern index: 1";
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(DispenserTest, SequenceModeLaysItsListThenReturnsToPatternMode) {
    // The sequence asks for coin patterns 0, 3 and 0, so the set needs four of them.
    StartRun({40, 40}, TaggedSet(3, 1, 1, 4));
    dispenser->StartSequenceMode({PatternDefs::kPatSeqCoinsAfterBoss[0],
                                  PatternDefs::kPatSeqCoinsAfterBoss[1],
                                  PatternDefs::kPatSeqCoinsAfterBoss[2]});
    EXPECT_EQ(Lay(5), (std::vector<int32_t>{300, 303, 300, 0, 1}));
    EXPECT_EQ(dispenser->mode, ObjectDispenser::kModePattern);
}

TEST_F(DispenserTest, MetaTableMatchesTheEconomy) {
    EXPECT_EQ(std::size(ObjectDispenser::kEnemyMeta), 24u);
    struct Row {
        int type, attach, value;
        float heat;
    };
    // A sample of eight rows, looked up by type; changing one of these values in the table means
    // changing it here too.
    for (const Row r : {Row{0, 0, 0, 0.0f}, Row{1, 0, 25, 0.1f}, Row{6, 35, 533, 0.0f},
                        Row{14, 199, 292301, 0.0f}, Row{17, 60, 5000, 0.0f},
                        Row{21, 0, 1250, 0.35f}, Row{22, 0, 800, 0.15f}, Row{23, 0, 250, 0.25f}}) {
        const auto& meta = ObjectDispenser::kEnemyMeta[r.type];
        EXPECT_EQ(meta.attachLevel, r.attach) << r.type;
        EXPECT_EQ(meta.marketValue, r.value) << r.type;
        EXPECT_FLOAT_EQ(meta.heat, r.heat) << r.type;
    }
}
