/*
 * Forwards the static physics calls to the current PhysicsWorld; without one a sphere query comes
 * back empty and a ray misses, and no world is made just to answer.
 */
#include "platform/Physics.h"

#include "platform/PhysicsWorld.h"

namespace zx {

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr ? world->OverlapSphere(center, radius, layerMask)
                            : std::vector<Collider*>{};
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, RaycastHit* hit) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world != nullptr && world->Raycast(origin, direction, maxDistance, layerMask, hit);
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::gravity;
}

void Physics::SetGravity(const glm::vec3& g) {
    PhysicsWorld::gravity = g;
    // Existing bodies carry their own copy of gravity, so a live world must push the new value to
    // them; a world made later starts from the stored one.
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->ApplyGravity();
    }
}

}  // namespace zx
