#pragma once
// The looks of the ground object types: one shared mesh per type and variant
// (built once per process), and the small object tree each variant needs.
//
// Placement convention: the types whose kind lifts them by half their mesh
// height (the props, vehicles, buildings, treasures, pickups and the coin) have
// meshes centred on y = 0. The people, the hostile units and the scenery sets,
// which their kinds put straight on the node, keep their bottom on y = 0.
//
// Every variant is one child object with a MeshRenderer (the collider is fitted
// to its bounds). Models with moving parts carry them as named children of the
// variant: people "Head", "ArmL", "ArmR", "LegL", "LegR" (pivots at the joints;
// a weapon hangs under "ArmR" as "Weapon"); the helicopter "Rotor" and
// "TailRotor"; the drone four "Rotor" children; the tank "Turret" with "Barrel"
// and the muzzle point "Muzzle" at the barrel's tip.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Aabb.h"
#include "platform/Mesh.h"

namespace zx {
class SceneObject;
class Transform;
}  // namespace zx

namespace content::models {

/// Type indexes 0 (coin) .. 23 (W) have looks; 24 .. 26 have none.
constexpr int32_t kModelTypeCount = 24;

/// How many variants the type shows; 0 for a type without a look.
int32_t VariantCount(int32_t type);
/// A short name of the variant ("cow", "tank"), empty when there is none.
std::string VariantName(int32_t type, int32_t variant);
/// True when the type's meshes keep their bottom on y = 0 (see above).
bool StandsOnBottom(int32_t type);
/// The variant object's own mesh; nullptr for an unknown type or variant.
std::shared_ptr<zx::Mesh> ObjectMesh(int32_t type, int32_t variant);
/// The whole variant with its parts at rest, in the variant's own space.
zx::Aabb ObjectBounds(int32_t type, int32_t variant);
/// Creates the variant's object tree under `parent` (named after the variant);
/// nullptr for an unknown type or variant.
zx::SceneObject* BuildObjectVariant(int32_t type, int32_t variant, zx::Transform* parent);

}  // namespace content::models
