#pragma once
// The player's saucer: the visible model that rides under the physics craft,
// in world units (the craft's sphere has radius 4.08). The tree:
//
//   "Craft"            root, no mesh
//     "Ship"           hull with rim lights (skin colours); the object that
//                      hides when the craft reaches space
//       "Dome"         translucent canopy
//       "LaserOrigin"  point under the rim where the beam weapon fires from
//     "AbductionBeam"  translucent green cone pointing down from the belly
//     "ExitLight"      bright column of light rising through the ship
//
// The beam and the exit light are built switched off.

#include <array>
#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "platform/Mesh.h"

namespace zx {
class Animator;
class SceneObject;
class Transform;
}  // namespace zx

namespace content::models {

/// One shop product's colours.
struct SaucerSkin {
    glm::vec4 hull;
    glm::vec4 dome;
    glm::vec4 rim;
};

constexpr int32_t kSaucerSkinCount = 31;
/// The skins of the 31 shop products; product 0 is the default green-silver.
const std::array<SaucerSkin, kSaucerSkinCount>& SaucerSkins();
/// The hull mesh in a product's colours (an unknown product shows product 0).
std::shared_ptr<zx::Mesh> SaucerHullMesh(int32_t product);
/// Builds the craft's tree (see above) under `parent`.
zx::SceneObject* BuildSaucer(int32_t product, zx::Transform* parent = nullptr);
/// Repaints a tree built by BuildSaucer in another product's colours.
void ApplySaucerSkin(zx::SceneObject& craft, int32_t product);

/// Gives a tree built by BuildSaucer its animator (on the root), which poses
/// the "Ship" every frame from three parameters:
///   "Animation_int"      0 hover, 1 flight (a spin as it sets off), 2 .. 5 the
///                        idle tricks: spin, hop, wobble, nod;
///   "Speed_f"            how far the flying ship leans forward (10: 8 degrees);
///   "Body_Horizontal_f"  the bank, -0.3 .. 0.3: positive lowers the right side,
///                        0.3 by 30 degrees.
/// Lean and bank ease towards their targets, so the ship never snaps.
zx::Animator* AddSaucerAnimator(zx::SceneObject& craft);

/// Length of the abduction beam below the belly and its radius at the ground end.
constexpr float kBeamLength = 14.0f;
constexpr float kBeamRadius = 5.5f;

}  // namespace content::models
