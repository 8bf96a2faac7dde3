/*
 * Dresses one road block by switching its child objects, and moves it along the loop. Process
 * shifts the local z by the road's scroll speed; at the death line it calls Randomize and sends
 * the block back to the birth line. Speed, lines, modes and the player's block index are
 * RoadManager statics shared between the blocks.
 */
#include "world/RoadBlock.h"

#include "platform/Random.h"
#include "platform/Time.h"
#include "run/RunEngine.h"
#include "world/RoadManager.h"

namespace {

using Set = std::vector<zx::Ref<zx::SceneObject>>;

void ShowAll(const Set& set, bool on) {
    for (const auto& o : set) {
        if (o) {
            o->SetActive(on);
        }
    }
}

/// One of the set, uniformly; nullptr for an empty set.
zx::SceneObject* Pick(const Set& set) {
    if (set.empty()) {
        return nullptr;
    }
    // Relies on Range leaving out its upper bound; a draw equal to the size would index past the
    // end.
    return set[static_cast<size_t>(zx::Random::Range(0, static_cast<int>(set.size())))].get();
}

}  // namespace

void RoadBlock::Start() {
    ownTransform = &transform();
    Randomize();
}

void RoadBlock::Randomize() {
    // Everything goes off first, so a recycled block loses its old fence and shows none in the
    // no-fences mode.
    ShowAll(fencesArray, false);
    if (!RoadManager::noFencesMode) {
        if (zx::SceneObject* fence = Pick(fencesArray)) {
            fence->SetActive(true);
        }
    }
    ShowAll(roadsArray, false);
    if (zx::SceneObject* road = Pick(roadsArray)) {
        road->SetActive(true);
    }
    // Each prop gets its own one in three draw, even in noPropsMode; that mode holds back just the
    // extra prop and the building below.
    for (const auto& prop : sidePropsArray) {
        if (prop) {
            prop->SetActive(zx::Random::Value() < 1.0f / 3.0f);
        }
    }
    ShowAll(buildingsArray, false);
    if (!RoadManager::noPropsMode) {
        // The extra pick may hit a prop that is already on, so it guarantees a prop without always
        // adding one.
        if (zx::SceneObject* prop = Pick(sidePropsArray)) {
            prop->SetActive(true);
        }
        if (!buildingsArray.empty() && zx::Random::Value() < 1.0f / 3.0f) {
            if (zx::SceneObject* building = Pick(buildingsArray)) {
                building->SetActive(true);
                glm::vec3 e = building->transform().localEulerAngles();
                // Turns the building by 0, 90, 180 or 270 degrees about y.
                e.y = 90.0f * static_cast<float>(zx::Random::Range(0, 4));
                building->transform().SetLocalEulerAngles(e);
            }
        }
    }
    for (const auto& piece : rubbleArray) {
        if (piece) {
            piece->SetActive(zx::Random::Value() < 0.75f);
        }
    }
}

void RoadBlock::Process() {
    if (currentState != Scrolling) {
        return;
    }
    zx::Transform& t = ownTransform ? *ownTransform : transform();
    glm::vec3 p = t.localPosition();
    // The road's speeds are negative, so z falls: at -4 with a factor of 1, a tenth of a second
    // moves the block 0.4 units nearer.
    float z = p.z + RunEngine::scrollFactor * RoadManager::scrollSpeed * zx::Time::deltaTime;
    // This window is shorter than a block of 7.2 units, so evenly spaced blocks cannot be inside
    // it two at a time.
    if (z > 0.0f && z < 6.0f) {
        RoadManager::currentRoad = RoadManager::roadIndexAheadOfPlayer;
        RoadManager::roadIndexAheadOfPlayer = id;
    }
    // With the lines at -10.8 and 118.8, a block that reaches -11.0 re-enters at 118.6.
    if (z <= RoadManager::roadDeathZ) {
        Randomize();
        RoadManager::spawningRoadBlockIndex = id;
        // The overshoot carries over, so the blocks stay exactly a block apart.
        z = RoadManager::roadBirthZ + (z - RoadManager::roadDeathZ);
    }
    t.SetLocalPosition({p.x, p.y, z});
}
