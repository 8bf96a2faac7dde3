#pragma once
// A small play scene with real physics: the run engine's holder (not stepped),
// the craft with its rigid body and sphere, its visible model, the main
// camera, the idle economy, and helpers that make ground objects of any kind
// on the "Collision" or "Hostile" layer.

#include <string>

#include <glm/vec3.hpp>

#include "TestSupport.h"
#include "economy/Economy.h"
#include "objects/GroundObjectKinds.h"
#include "platform/Layers.h"
#include "platform/SceneObject.h"
#include "run/CraftCamera.h"
#include "run/CraftModel.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

namespace runtest {

/// A ground object that records the hits it takes and parks itself when killed.
class HitRecorder : public GroundObject {
public:
    int hits = 0;
    void UpdateCollider() override {}
    void StartEnemy(int32_t, int32_t, int32_t) override {}
    void KillFX() override {}
    void PauseAnimations() override {}
    void UnPauseAnimations() override {}
    void HandleAttachmentEvent() override {}
    void NotifyTakeDamage(float) override { ++hits; }
};

class RunTest : public zxtest::SceneTest {
protected:
    void SetUp() override;

    /// A ground object of kind T with one empty variant, a kinematic body and a
    /// trigger box, taken from the pool (isAvailable false) at `at`.
    template <class T>
    T* MakeObject(const std::string& name, int32_t type, const glm::vec3& at,
                  const char* layer = "Collision");
    /// The craft launched at `at` with the given levels.
    void Launch(const glm::vec3& at, int strength = 0, int speed = 0, int skipping = 0);
    /// Physics steps of 0.02 s (one per frame).
    void FixedSteps(int n) { Step(n, 0.02f); }

    RunEngine* engine = nullptr;
    PlayerCraft* craft = nullptr;
    CraftModel* model = nullptr;
    CraftCamera* camera = nullptr;
    Economy* idle = nullptr;
    zx::SceneObject* ship = nullptr;
};

zx::SceneObject* MakeVariantedRoot(const std::string& name, const glm::vec3& at, int layer);

template <class T>
T* RunTest::MakeObject(const std::string& name, int32_t type, const glm::vec3& at,
                       const char* layer) {
    zx::SceneObject* root = MakeVariantedRoot(name, at, zx::Layers::NameToLayer(layer));
    T* kind = root->AddComponent<T>();
    kind->factoryType = type;
    kind->objectsToActivate.emplace_back(&root->transform().GetChild(0)->gameObject());
    kind->isAvailable = false;
    return kind;
}

}  // namespace runtest
