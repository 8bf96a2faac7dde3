#pragma once
// Owns every ground object of a run. At run start it takes, for each object
// type, a cache of parked copies of that type's template from the process's
// pool (ObjectPool), making only the copies the pool does not hold yet; the
// dispenser then borrows a free copy whenever a pattern asks for one. Objects
// free themselves again when killed or swallowed. Nothing is created or
// destroyed during a run, and a copy kept from an earlier run is readied to be
// as a new one: its state, its place in the frame order and in the physics
// world's order are those of a copy made now.
//
// A free copy is parked: its object is switched off, out of the frame passes
// and out of the physics world; borrowing switches it on.
//
// Invariant: the objects of type k are enemyArray[s] .. enemyArray[s + n - 1]
// with s = enemyTypeStartingIndexes[k] and n the copies actually made of k.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class GroundObject;

/// The ground-object copies of the process, kept across runs on one scene
/// object ("ObjectPool") outside the run template: each template's copies in
/// the order they were made. Runs take them through their factory.
class ObjectPool : public zx::Component {
public:
    /// The pool of the current scene, made on first use.
    static ObjectPool& Get();
    /// Copy `index` of template `path`; made (and `made` set) when the pool holds
    /// fewer. nullptr, and nothing left behind, when the template has no ground object.
    GroundObject* Take(const std::string& path, size_t index, bool* made);
    /// How many copies of `path` the pool holds.
    size_t CopyCount(const std::string& path) const;

private:
    std::map<std::string, std::vector<zx::Ref<GroundObject>>> copies_;
};

class ObjectFactory : public zx::Component {
public:
    // Type indexes: the same numbers as the pattern object codes.
    static constexpr int32_t kEnemyCoin = 0;
    static constexpr int32_t kEnemyA = 1;
    static constexpr int32_t kEnemyB = 2;
    static constexpr int32_t kEnemyC = 3;
    static constexpr int32_t kEnemyD = 4;
    static constexpr int32_t kEnemyE = 5;
    static constexpr int32_t kEnemyF = 6;
    static constexpr int32_t kEnemyG = 7;
    static constexpr int32_t kEnemyH = 8;
    static constexpr int32_t kEnemyI = 9;
    static constexpr int32_t kEnemyJ = 10;
    static constexpr int32_t kEnemyK = 11;
    static constexpr int32_t kEnemyL = 12;
    static constexpr int32_t kEnemyM = 13;
    static constexpr int32_t kEnemyN = 14;
    static constexpr int32_t kEnemyO = 15;
    static constexpr int32_t kEnemyP = 16;
    static constexpr int32_t kEnemyQ = 17;
    static constexpr int32_t kEnemyR = 18;
    static constexpr int32_t kEnemyS = 19;
    static constexpr int32_t kEnemyT = 20;
    static constexpr int32_t kEnemyU = 21;
    static constexpr int32_t kEnemyV = 22;
    static constexpr int32_t kEnemyW = 23;
    static constexpr int32_t kEnemyX = 24;
    static constexpr int32_t kEnemyY = 25;
    static constexpr int32_t kEnemyZ = 26;

    static const glm::vec3 kDefaultEnemyPosition;  ///< (0, 0, -5000): the parking place
    static constexpr float kDefaultEnemyTypeSpacing = 2.0f;
    static constexpr float kParkRowSpacingY = 3.0f;
    /// Selects the large cache set of the cache ladder (a developer switch).
    static bool hyperCache;

    /// Cache sizes of types 1 .. 19 per row of the cache ladder.
    enum CacheRow : int32_t {
        kRowBelowB,
        kRowBelowC,
        kRowBelowD,
        kRowBelowE,
        kRowBelowF,
        kRowBelowG,
        kRowBelowH,
        kRowBelowI,
        kRowBelowJ,
        kRowBelowK,
        kRowBelowL,
        kRowBelowM,
        kRowBelowN,
        kRowBelowO,
        kRowMax,
        kRowHyper,
        kCacheRowCount
    };
    static const std::array<std::array<int32_t, 19>, kCacheRowCount> kCacheLadder;
    /// The sizes a scene assigns by default, types 0 .. 23: what the authored
    /// patterns can have live at once (see the table's comment).
    static std::vector<int32_t> DefaultCacheCounts();

    /// Template path per type index (entry 0 the coin); an empty path makes no copies.
    std::vector<std::string> enemyTemplates;
    /// Cache size per type index; at least as many entries as enemyTemplates.
    std::vector<int32_t> enemyTypeCacheCount;
    std::vector<zx::Ref<GroundObject>> enemyArray;  ///< index = object id
    int32_t kEnemyCount = 0;
    std::vector<int32_t> enemyTypeStartingIndexes;
    int32_t GUID_Generator = 0;  ///< the last serial number handed out

    // --- run parts, stepped by the run engine ------------------------------
    /// Takes the caches from the pool (making what it lacks); the first call of every run start.
    virtual void Init();
    virtual void Process() {}
    /// Calls Finish on every pooled object in id order.
    virtual void Finish();

    /// The id of the first free object of `type`, or -1 (warned only when `warn`).
    int32_t GetEnemyOfTypeIndex(int32_t type, bool warn) const;
    int32_t GetNewGUID() { return ++GUID_Generator; }
    /// How many copies of `type` the caches hold.
    int32_t GetCachedCount(int32_t type) const;

    /// The run is over: its copies go back to the pool, parked.
    void OnDestroy() override;

private:
    void AdaptCacheCountToPlayerSize();
    void ReturnCopies();
    std::vector<int32_t> madeCount_;  ///< copies actually made per type
};
