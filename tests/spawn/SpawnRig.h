#pragma once
// A run without the run engine's sequencing: factory, ladder, dispenser and a
// craft wired through the registry as the run template wires them, stand-in
// object kinds that record where they were started, and small pattern sets.

#include <string>
#include <vector>

#include "TestSupport.h"
#include "objects/GroundObject.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/Ladder.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "spawn/PatternDefs.h"

namespace spawntest {

/// A ground object kind that records its starts and parks itself when killed.
class StandInKind : public GroundObject {
public:
    struct Started {
        int32_t id, type, node, paramB, paramC;
    };
    static std::vector<Started> started;
    int killFxCount = 0;
    int colliderUpdates = 0;

    void UpdateCollider() override { ++colliderUpdates; }
    void Init() override;
    void StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) override;
    void KillFX() override;
    void PauseAnimations() override {}
    void UnPauseAnimations() override {}
    void HandleAttachmentEvent() override {}
    using GroundObject::FireParticle;
};

/// Template path of the stand-in for type k (three mesh variants each).
std::string KindPath(int32_t type);
void RegisterKinds();

/// A pattern of `steps` steps with one type-`type` object on node `lane` of
/// its last (nearest) step; parameter C carries `tag` so tests can tell
/// patterns apart in StandInKind::started.
PatternDefs::Pattern TaggedPattern(int32_t tag, int32_t type = 1, int32_t lane = 15, int steps = 1);
/// Blocks of 1-step tagged patterns: tag = block * 100 + index.
PatternDefs::AllPatterns TaggedSet(int easy, int medium, int hard, int coins);

class SpawnTest : public zxtest::SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Sizes the caches (types 0 .. counts.size() - 1), builds them and lets the
    /// copies start; then wires and starts the ladder and the dispenser.
    void StartRun(std::vector<int32_t> counts, const PatternDefs::AllPatterns& data);
    /// Tags of the patterns laid so far, in laying order (one entry per started object).
    std::vector<int32_t> LaidTags() const;
    void SetCraftZ(float z);
    float CursorZ() const;

    RunEngine* engine = nullptr;
    ObjectFactory* factory = nullptr;
    Ladder* maestro = nullptr;
    ObjectDispenser* dispenser = nullptr;
    PlayerCraft* jumper = nullptr;
};

}  // namespace spawntest
