#include "spawn/ObjectFactory.h"

#include <numeric>

#include "platform/Collider.h"
#include "platform/Time.h"

#include "economy/Economy.h"
#include "objects/GroundObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "spawn/ObjectDispenser.h"

const glm::vec3 ObjectFactory::kDefaultEnemyPosition{0.0f, 0.0f, -5000.0f};
bool ObjectFactory::hyperCache = false;

// clang-format off
const std::array<std::array<int32_t, 19>, ObjectFactory::kCacheRowCount>
    ObjectFactory::kCacheLadder = {{
    //  A    B    C    D    E    F    G    H    I   J   K   L   M  N   O   P   Q   R  S
    {{380,  30,  25,  25,  10,  10,  40,  50,  15,  1,  1,  1, 32, 1,  4,  1, 12,  3, 2}},  // below B
    {{220, 200,  35,  25,  10,  10,  40,  50,  10,  2,  3,  1, 32, 1,  4,  1, 10,  2, 2}},  // below C
    {{150, 160, 100,  50,  15,  15,  40,  50,  12,  2,  3,  1, 32, 1,  6,  1, 10,  3, 2}},  // below D
    {{100, 200, 100,  25,  25,  25,  40,  50,  16,  2,  3,  1, 32, 1, 10,  1, 10,  4, 2}},  // below E
    {{ 80, 100, 100,  60,  60,  60,  50,  60,  30,  2,  3,  2, 32, 1, 12,  1, 10,  4, 2}},  // below F
    {{ 30,  40,  50, 100, 110, 100,  60,  60,  30,  3,  5,  1, 32, 1, 12,  1, 10,  4, 2}},  // below G
    {{ 20,  20,  20,  60, 120, 110,  90, 100,  50, 10,  6,  2, 32, 1, 12,  4, 10,  4, 2}},  // below H
    {{  5,   5,  10,  30, 100, 100, 100, 140,  50, 10,  4,  3, 32, 1, 16, 12, 12,  6, 2}},  // below I
    {{ 15,  20,  20,  20,  80, 100, 120, 140,  50, 20,  8,  4, 32, 1, 16, 10, 12,  6, 2}},  // below J
    {{ 10,  10,  10,  15,  40,  90, 140, 140,  80, 40,  8,  8, 32, 1, 16, 12, 16, 10, 2}},  // below K
    {{  3,   3,   3,   5,   5,  50, 140, 140,  80, 40, 15,  4, 32, 1, 16, 12, 20, 12, 2}},  // below L
    {{  5,   5,   5,   5,   5,  80, 140, 140,  80, 45, 15,  6, 42, 1, 16, 12, 16, 16, 2}},  // below M
    {{  1,   1,   1,   5,   5,  20, 140, 140,  80, 45, 15,  6, 42, 1, 16, 14, 16, 15, 2}},  // below N
    {{  1,   1,   1,   1,   1,  20, 140, 140,  80, 45, 15,  6, 42, 1, 16, 18, 16, 18, 2}},  // below O
    {{  1,   1,   1,   1,   1,  20, 140, 140,  80, 45, 15,  6, 42, 1, 16, 22, 16, 18, 2}},  // max
    {{250, 250, 150, 150, 100,  60, 100, 150, 100, 80, 40, 20, 40, 1, 20, 15, 80, 50, 2}},  // hyper
}};
// clang-format on

std::vector<int32_t> ObjectFactory::DefaultCacheCounts() {
    // Each size is the most objects of the type that the authored patterns can
    // have live at once along the play order (repeats and coin patterns
    // included), with about a tenth more for draws of the order that the check
    // did not meet. Live at once: every stride from the one laid last (the
    // ladder keeps 480 ahead of the craft) back to the one whose far end has
    // not yet fallen behind the camera, which trails the craft by 30: thirteen
    // strides for props, people and coins, let go 10 behind the camera;
    // fifteen for scenery sets and ground hostiles, let go 120 behind it. A
    // hostile node counts for every unit it can become. The walk is
    // tests/spawn/test_cacheSizes.cpp; a node whose cache is empty is skipped.
    // Chasers follow the craft until they are shot down, so no window bounds
    // them: their size caps how many can chase at once. Type 19 is the
    // power-up, which no pattern lays.
    // clang-format off
    static const std::vector<int32_t> kSizes = {
    //  coin    A   B   C   D   E   F   G   H   I   J   K   L   M   N   O   P   Q   R   S   T    U    V    W
          80, 143, 30, 51, 99, 53, 14, 63, 18, 15,  5, 11, 13,  3, 11, 18,  3,  7,  9,  2, 13, 100, 234, 175};
    // clang-format on
    return kSizes;
}

void ObjectFactory::AdaptCacheCountToPlayerSize() {
    if (enemyTypeCacheCount.size() < 20) {
        enemyTypeCacheCount.resize(20, 0);
    }
    auto apply = [this](int32_t row) {
        const auto& sizes = kCacheLadder[static_cast<size_t>(row)];
        std::copy(sizes.begin(), sizes.end(), enemyTypeCacheCount.begin() + kEnemyA);
    };
    if (hyperCache) {
        apply(kRowHyper);
        return;
    }
    Economy* idle = Economy::GetInstance();
    const int32_t strength = idle != nullptr ? idle->strengthLevel : 0;
    static const char* const kLetters = "BCDEFGHIJKLMNO";
    for (int32_t type = kEnemyB; type <= kEnemyO; ++type) {
        if (ObjectDispenser::kEnemyMeta[type].attachLevel > strength) {
            apply(type - kEnemyB);
            zx::Log::Line(std::string("Cache Level  < cENEMY_") + kLetters[type - kEnemyB]);
            return;
        }
    }
    apply(kRowMax);
    zx::Log::Line("Cache Level  - Max");
}

// --- the pool -------------------------------------------------------------------

ObjectPool& ObjectPool::Get() {
    static zx::Ref<ObjectPool> current;
    if (ObjectPool* pool = current.get()) {
        return *pool;
    }
    zx::SceneObject* root = zx::Scene::Get().CreateObject("ObjectPool");
    current = root->AddComponent<ObjectPool>();
    return *current.get();
}

size_t ObjectPool::CopyCount(const std::string& path) const {
    auto found = copies_.find(path);
    return found == copies_.end() ? 0 : found->second.size();
}

GroundObject* ObjectPool::Take(const std::string& path, size_t index, bool* made) {
    *made = false;
    std::vector<zx::Ref<GroundObject>>& copies = copies_[path];
    if (index < copies.size()) {
        if (GroundObject* kept = copies[index].get(); kept != nullptr && !kept->IsDestroyed()) {
            return kept;
        }
    }
    // A copy the pool never made, or one lost with a run torn down mid-flight.
    zx::SceneObject* copy = zx::Templates::Instantiate(path, &transform());
    GroundObject* enemy = copy != nullptr ? copy->GetComponent<GroundObject>() : nullptr;
    if (enemy == nullptr) {
        if (copy != nullptr) {
            zx::Scene::Get().Destroy(copy);
        }
        return nullptr;
    }
    copy->SetName(copy->name() + std::to_string(index));
    if (copies.size() <= index) {
        copies.resize(index + 1);
    }
    copies[index] = enemy;
    *made = true;
    return enemy;
}

// --- the run's caches ---------------------------------------------------------

void ObjectFactory::ReturnCopies() {
    for (const auto& ref : enemyArray) {
        GroundObject* e = ref.get();
        if (e == nullptr || e->IsDestroyed() || e->gameObject().IsDestroyed()) {
            continue;
        }
        // Only what is still this factory's: a later run's factory may hold it already.
        if (e->factoryParent.get() != nullptr &&
            e->transform().parent() != &e->factoryParent->transform()) {
            e->transform().SetParent(&e->factoryParent->transform(), true);
        }
        e->ParkOff();
    }
}

void ObjectFactory::OnDestroy() {
    ReturnCopies();
    enemyArray.clear();
}

void ObjectFactory::Init() {
    // A second Init on the same factory starts from clean caches.
    ReturnCopies();
    const int32_t total =
        std::accumulate(enemyTypeCacheCount.begin(), enemyTypeCacheCount.end(), 0,
                        [](int32_t sum, int32_t n) { return sum + std::max(n, 0); });
    zx::Log::Line("Total enemy Cache Size: " + std::to_string(total));
    enemyArray.clear();
    enemyArray.reserve(static_cast<size_t>(total));
    const size_t typeCount = enemyTypeCacheCount.size();
    enemyTypeStartingIndexes.assign(typeCount, 0);
    madeCount_.assign(typeCount, 0);

    ObjectPool& pool = ObjectPool::Get();
    zx::Scene& scene = zx::Scene::Get();
    std::map<std::string, size_t> taken;  // per template: several types may share one
    std::vector<zx::Collider*> colliders;
    int32_t j = 0;
    for (size_t k = 0; k < typeCount; ++k) {
        enemyTypeStartingIndexes[k] = j;
        if (k >= enemyTemplates.size() || enemyTemplates[k].empty()) {
            continue;
        }
        for (int32_t a = 0; a < enemyTypeCacheCount[k]; ++a) {
            bool made = false;
            GroundObject* enemy = pool.Take(enemyTemplates[k], taken[enemyTemplates[k]], &made);
            if (enemy == nullptr) {
                zx::Log::Line("ERROR: Unable to create enemy Type with index: " +
                              std::to_string(k));
                break;
            }
            ++taken[enemyTemplates[k]];
            zx::SceneObject* copy = &enemy->gameObject();
            const glm::vec3 parked =
                kDefaultEnemyPosition + glm::vec3(kDefaultEnemyTypeSpacing * float(j),
                                                  kParkRowSpacingY * float(k), -5000.0f);
            if (copy->transform().parent() != &pool.transform()) {
                copy->transform().SetParent(&pool.transform(), false);
            }
            enemy->id = j;
            enemy->currentState = GroundObject::kStateLimbo;
            enemy->factoryType = static_cast<int32_t>(k);
            enemy->isAvailable = true;
            enemy->defaultFactoryPosition = parked;
            enemy->factoryParent = &pool.gameObject();
            enemy->runStartFrame = zx::Time::frameCount;
            copy->transform().SetLocalPosition(parked);
            enemy->PrepareForRun();  // the kinds park at their own place
            if (!made) {
                // A kept copy steps, and is listed by the physics queries, where a
                // new one would: after everything made before this run's start.
                enemy->ParkOff();
                colliders.clear();
                copy->GetComponentsInChildren<zx::Collider>(colliders, true);
                for (zx::Collider* c : colliders) {
                    c->Renumber();
                }
                scene.Renew(*copy);
            }
            // A new copy parks itself off once it has started (GroundObject::Start).
            enemyArray.emplace_back(enemy);
            ++madeCount_[k];
            ++j;
        }
    }
    kEnemyCount = static_cast<int32_t>(enemyArray.size());
}

void ObjectFactory::Finish() {
    for (const auto& enemy : enemyArray) {
        if (GroundObject* e = enemy.get()) {
            e->Finish();
        }
    }
}

int32_t ObjectFactory::GetCachedCount(int32_t type) const {
    if (type < 0 || type >= static_cast<int32_t>(madeCount_.size())) {
        return 0;
    }
    return madeCount_[static_cast<size_t>(type)];
}

int32_t ObjectFactory::GetEnemyOfTypeIndex(int32_t type, bool warn) const {
    if (type < 0 || type >= static_cast<int32_t>(enemyTypeStartingIndexes.size())) {
        zx::Log::Line("ERROR -> unable to get enemy type: " + std::to_string(type));
        return -1;
    }
    const int32_t start = enemyTypeStartingIndexes[static_cast<size_t>(type)];
    const int32_t end = start + madeCount_[static_cast<size_t>(type)];
    for (int32_t i = start; i < end; ++i) {
        const GroundObject* e = enemyArray[static_cast<size_t>(i)].get();
        if (e != nullptr && e->isAvailable && e->hasAttached == GroundObject::kAttachFree) {
            return i;
        }
    }
    if (warn) {
        zx::Log::Line("WARNING: Out of enemy cache for enemy index type " + std::to_string(type));
    }
    return -1;
}
