/*
 * Walks the object list once at start, setting the active state and, if asked, the local rotation
 * of each entry that is present, then disables itself. JustOne and AllButOne take two steps: the
 * loop gives the objects the common state, and one random pick afterwards gets the opposite.
 */
#include "util/RandomStartActivation.h"

#include "platform/Random.h"

namespace {

float Below(float range) {
    // A zero or negative range gives the angle 0 without drawing a random number.
    return range > 0.0f ? zx::Random::Value() * range : 0.0f;
}

}  // namespace

void RandomStartActivation::Start() {
    const int count = static_cast<int>(objectsToActivate.size());
    auto at = [this](int i) { return objectsToActivate[static_cast<size_t>(i)].get(); };
    for (int i = 0; i < count; ++i) {
        zx::SceneObject* object = at(i);
        if (object == nullptr) {
            continue;
        }
        switch (mode) {
            case AllRandom:
                object->SetActive(zx::Random::Value() < 0.5f);
                break;
            case JustOne:
                object->SetActive(false);
                break;
            case All:
            case AllButOne:
                object->SetActive(true);
                break;
        }
        if (randomizeRotation) {
            object->transform().SetLocalEulerAngles(
                {Below(rotationRange.x), Below(rotationRange.y), Below(rotationRange.z)});
        }
    }
    // An empty list has no index to draw, hence the count check.
    if (count > 0 && (mode == JustOne || mode == AllButOne)) {
        if (zx::SceneObject* chosen = at(zx::Random::Range(0, count))) {
            chosen->SetActive(mode == JustOne);
        }
    }
    SetEnabled(false);
}
