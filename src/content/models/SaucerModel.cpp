/*
 * Builds the player's saucer as a small object tree, recolours it for a shop product and moves it
 * through its poses. BuildSaucer makes a still "Craft" root with a moving "Ship" below it.
 * AddSaucerAnimator looks that child up by name and attaches a per-craft pose state that reads the
 * animator's parameters on each step. ApplySaucerSkin finds the same children by name to repaint a
 * craft already built. Product numbers pass through Product() before they index the one colour
 * table, so the tree must be built first but any product number may be given.
 */
#include "content/models/SaucerModel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/trigonometric.hpp>

#include "content/models/ModelKit.h"
#include "core/SkinPainter.h"
#include "platform/Animator.h"
#include "platform/MeshRenderer.h"
#include "platform/PortableMath.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace content::models {
namespace {

using namespace kit;

// One row of packed colours; the row's position is the product number. If kSaucerSkinCount grew
// without a new row, the table would still compile and the extra entries would be zeros.
struct SkinHex {
    uint32_t hull, dome, rim;
};

// Hull, canopy and rim-light colours of the shop's products, in shop order.
constexpr SkinHex kSkins[kSaucerSkinCount] = {
    {0xC8D0DA, 0x39FF88, 0x39FF88},  //  0 default: silver with the green canopy
    {0xE8333A, 0xFFE27A, 0xFFB020},  //  1 fire
    {0x2F6FD6, 0x3BD5FF, 0xF4F6FF},  //  2 ocean
    {0xFFC21A, 0xFFF3B0, 0xFF8A3D},  //  3 gold
    {0x22252B, 0xFF4D5A, 0xFF4D5A},  //  4 stealth
    {0xF4F6FF, 0x3BD5FF, 0x3BD5FF},  //  5 ice
    {0xB07CFF, 0xF2A7FF, 0x39FF88},  //  6 violet
    {0x2E9B4E, 0xC8FF6A, 0xFFE27A},  //  7 forest
    {0xFF8A3D, 0x2B4A6E, 0xFFE27A},  //  8 tangerine
    {0x8C4A3A, 0xE9C45A, 0xFFB020},  //  9 bronze
    {0x39C6A0, 0xF4F6FF, 0xFF4D5A},  // 10 mint
    {0xF2A7B5, 0xFFFFFF, 0xB07CFF},  // 11 candy
    {0x4B4F57, 0x39FF88, 0xFFB020},  // 12 gunmetal
    {0x1A2247, 0xB07CFF, 0x3BD5FF},  // 13 midnight
    {0xD8DDE3, 0xFF4D5A, 0x2F6FD6},  // 14 patriot
    {0xA8503C, 0xFFB020, 0xFFE27A},  // 15 rust
    {0x5C7A3A, 0xC8A866, 0xFF4D5A},  // 16 camo
    {0x00B3C6, 0xFFF3B0, 0xFF8A3D},  // 17 lagoon
    {0xFFE27A, 0x2F6FD6, 0x2F6FD6},  // 18 lemon
    {0x7A0F2A, 0xFFC21A, 0xFFC21A},  // 19 royal
    {0x9AA3C7, 0x0B1026, 0x39FF88},  // 20 lunar
    {0x3BD5FF, 0x1A2247, 0xF4F6FF},  // 21 sky
    {0xFF4D5A, 0xF4F6FF, 0x3BD5FF},  // 22 cherry
    {0x6A7480, 0x3BD5FF, 0xFF8A3D},  // 23 steel
    {0x2A1A10, 0xE9C45A, 0x39FF88},  // 24 cocoa
    {0xC8FF6A, 0x2E9B4E, 0xB07CFF},  // 25 lime
    {0xE0B84E, 0x7A0F2A, 0xF4F6FF},  // 26 sand
    {0x0E5E4A, 0x39FF88, 0xFFC21A},  // 27 jade
    {0xF4F6FF, 0xFF4D5A, 0xFFC21A},  // 28 pearl
    {0x551A8B, 0x39FF88, 0xFF4D5A},  // 29 nebula
    {0x101010, 0xFFC21A, 0x3BD5FF},  // 30 onyx
};

constexpr float kHullRadius = 4.6f;
// Also the height of the upper collar in SaucerHullMesh, which repeats the number 0.55; move both
// together or the canopy leaves its seat.
constexpr float kDomeY = 0.55f;
// Half the 1.5 height of the hull's main sphere, so it is that sphere's lowest point. The
// rim-coloured disc and the beam's apex both sit here.
constexpr float kBellyY = -0.75f;

// Maps a number outside the table to the default product: -1 and kSaucerSkinCount both give 0.
// Callers use the result as an array index without another check.
int32_t Product(int32_t product) {
    return product >= 0 && product < kSaucerSkinCount ? product : 0;
}

// White on purpose: the canopy colour comes from the renderer's material, so one mesh serves all
// products and ApplySaucerSkin need only change a colour.
std::shared_ptr<zx::Mesh> DomeMesh() {
    return Cached("saucer/dome", false, [](ModelBuilder& b) {
        b.Sphere(At({0, kDomeY, 0}, {4.2f, 3.0f, 4.2f}), glm::vec4(1.0f), 14, 7);
    });
}

std::shared_ptr<zx::Mesh> BeamMesh() {
    // Apex at the belly, the wide end down towards the ground.
    return Cached("saucer/beam", false, [](ModelBuilder& b) {
        // The centre lies half a beam length under the belly, so after the half turn about x the
        // apex touches kBellyY and the base ends kBeamLength lower.
        b.Cone(At({0, kBellyY - kBeamLength * 0.5f, 0},
                  {kBeamRadius * 2.0f, kBeamLength, kBeamRadius * 2.0f}, {180, 0, 0}),
               glm::vec4(1.0f), 18);
        // A narrower inner cone, 0.55 of the outer radius. Its offset is half of its own 0.9
        // length, which keeps both apexes at the belly; change the two factors together.
        b.Cone(At({0, kBellyY - kBeamLength * 0.45f, 0},
                  {kBeamRadius * 1.1f, kBeamLength * 0.9f, kBeamRadius * 1.1f}, {180, 0, 0}),
               glm::vec4(1.0f), 12);
    });
}

std::shared_ptr<zx::Mesh> ExitLightMesh() {
    return Cached("saucer/exitlight", false, [](ModelBuilder& b) {
        b.Cylinder(At({0, 30.0f, 0}, {3.2f, 64.0f, 3.2f}), glm::vec4(1.0f), 14);
        b.Cylinder(At({0, 30.0f, 0}, {1.6f, 64.0f, 1.6f}), glm::vec4(1.0f), 10);
    });
}

// Returns the new object so the caller can hang children on it or hide it at once.
zx::SceneObject* MeshChild(const char* name, zx::Transform* parent, std::shared_ptr<zx::Mesh> mesh,
                           glm::vec4 color, bool lit, bool transparent) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject(name, parent);
    auto* r = o->AddComponent<zx::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = zx::Material{color, nullptr, lit, transparent};
    return o;
}

// The ship's poses. Angles in degrees, heights in world units, times in seconds.
constexpr float kBankPerUnit = 100.0f;  // Body_Horizontal_f 0.3 banks 30 degrees
constexpr float kLeanPerSpeed = 0.8f;   // Speed_f 10 leans 8 degrees forward
constexpr float kEaseRate = 8.0f;       // per second, towards the target pose
constexpr float kHoverBob = 0.25f;
constexpr float kHoverPeriod = 2.4f;
constexpr float kFlightBob = 0.12f;
constexpr float kFlightPeriod = 0.9f;
constexpr float kTakeOffSpin = 0.9f;  // one turn as the flight begins
constexpr float kTrickSpin = 1.6f;
constexpr float kHopHeight = 1.4f;
constexpr float kHopTime = 0.8f;
constexpr float kWobble = 14.0f;
constexpr float kWobblePeriod = 0.6f;
constexpr float kNod = 12.0f;
constexpr float kNodPeriod = 0.8f;
constexpr float kTrickTime = 2.4f;  // the wobble and the nod fade out over this

// The values Animation_int is compared with, so the numbers must match what is written to that
// parameter. A value not listed here falls to the default case and hovers.
enum Pose : int { kHover = 0, kFlight = 1, kSpin = 2, kHop = 3, kWobbleTrick = 4, kNodTrick = 5 };

// Cubic ease that starts fast and settles: t = 0.5 gives 1 - 0.125 = 0.875. Input past 1 is
// clamped, so a finished turn stays at its end value.
float EaseOut(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

float Wave(float t, float period) {
    return zx::Math::Sin(6.2831853f * t / period);
}

// Pose state of one craft, kept between steps. The four eased values hold what is shown now, and
// each step moves them towards targets worked out afresh.
struct ShipPose {
    zx::Ref<zx::SceneObject> ship;
    // Matches no pose, so the first step counts as a change and starts the pose time from zero.
    int pose = -1;
    float poseTime = 0.0f;  // seconds since the pose began
    float clock = 0.0f;     // seconds since the animator began, for the bob
    float lean = 0.0f;
    float bank = 0.0f;
    float roll = 0.0f;
    float height = 0.0f;

    void Step(zx::Animator& a, float dt) {
        static const int kAnimation = zx::Animator::StringToHash("Animation_int");
        static const int kSpeed = zx::Animator::StringToHash("Speed_f");
        static const int kBank = zx::Animator::StringToHash("Body_Horizontal_f");
        zx::SceneObject* s = ship.get();
        // Without a ship there is nothing to move; the clocks stand still as well.
        if (s == nullptr) {
            return;
        }
        const int wanted = a.GetInteger(kAnimation);
        // Time restarts only when the value changes, so writing the same trick number again does
        // not replay it. The parameter has to pass through another value first.
        if (wanted != pose) {
            pose = wanted;
            poseTime = 0.0f;
        }
        poseTime += dt;
        clock += dt;
        // The share of the remaining gap closed in this step, independent of frame rate: one step
        // of 1/30 s closes about 0.234, and two of 1/60 s at about 0.125 each close the same.
        const float ease = 1.0f - zx::Math::Exp(-kEaseRate * dt);

        float targetLean = 0.0f;
        float targetRoll = 0.0f;
        // Uses the running clock rather than poseTime, so the bob keeps its phase when the pose
        // changes.
        float targetHeight = kHoverBob * Wave(clock, kHoverPeriod);
        float yaw = 0.0f;
        switch (pose) {
            case kFlight:
                targetLean = a.GetFloat(kSpeed) * kLeanPerSpeed;
                targetHeight = kFlightBob * Wave(clock, kFlightPeriod);
                // Yaw is applied without easing. The turn ends at 360 degrees, which looks the
                // same as 0, so leaving the pose after a full turn shows no jump. Halfway through,
                // at 0.45 s, it stands at 315.
                yaw = 360.0f * EaseOut(poseTime / kTakeOffSpin);
                break;
            case kSpin:
                yaw = 360.0f * EaseOut(poseTime / kTrickSpin);
                break;
            case kHop:
                // Half a sine wave on top of the hover bob, with its peak at 0.4 s. The limit
                // matters because the sine would turn negative afterwards and push the ship down.
                // The easing below lags, so the ship rises somewhat less than kHopHeight.
                if (poseTime < kHopTime) {
                    targetHeight += kHopHeight * zx::Math::Sin(3.1415927f * poseTime / kHopTime);
                }
                break;
            case kWobbleTrick:
                // The fade reaches zero at kTrickTime and max() holds it there; without it the
                // factor would go negative and the wobble would grow again. At 0.15 s the target
                // is 14 * 1 * 0.9375, about 13.1 degrees.
                targetRoll = kWobble * Wave(poseTime, kWobblePeriod) *
                             std::max(0.0f, 1.0f - poseTime / kTrickTime);
                break;
            case kNodTrick:
                targetLean = kNod * Wave(poseTime, kNodPeriod) *
                             std::max(0.0f, 1.0f - poseTime / kTrickTime);
                break;
            default:
                break;
        }
        // Positive Body_Horizontal_f lowers the right side: a negative roll about +z.
        const float targetBank = -kBankPerUnit * std::clamp(a.GetFloat(kBank), -0.3f, 0.3f);
        // Easing lets every pose begin from whatever attitude the last one left, so a change of
        // pose does not snap these four values.
        lean += (targetLean - lean) * ease;
        bank += (targetBank - bank) * ease;
        roll += (targetRoll - roll) * ease;
        height += (targetHeight - height) * ease;
        s->transform().SetLocalPosition({0.0f, height, 0.0f});
        // Bank from steering and roll from the wobble share the z axis but are eased apart and
        // added here, so the trick plays while the craft is steering.
        s->transform().SetLocalEulerAngles({lean, yaw, bank + roll});
    }
};

}  // namespace

const std::array<SaucerSkin, kSaucerSkinCount>& SaucerSkins() {
    // Converted once, on first use, and kept for the life of the process, so references into the
    // array stay valid.
    static const std::array<SaucerSkin, kSaucerSkinCount> skins = [] {
        std::array<SaucerSkin, kSaucerSkinCount> out{};
        for (int i = 0; i < kSaucerSkinCount; ++i) {
            out[static_cast<size_t>(i)] = {Hex(kSkins[i].hull), Hex(kSkins[i].dome),
                                           Hex(kSkins[i].rim)};
        }
        return out;
    }();
    return skins;
}

std::shared_ptr<zx::Mesh> SaucerHullMesh(int32_t product) {
    const SaucerSkin& skin = SaucerSkins()[static_cast<size_t>(Product(product))];
    // The hull and rim colours are baked into the mesh, hence one mesh per product. The key uses
    // the corrected number, so an out-of-range product shares the default's entry.
    return Cached("saucer/hull/" + std::to_string(Product(product)), false, [&](ModelBuilder& b) {
        const glm::vec4 shade{0.7f, 0.7f, 0.75f, 1.0f};
        b.Sphere(At({0, 0, 0}, {kHullRadius * 2.0f, 1.5f, kHullRadius * 2.0f}), skin.hull, 20, 6);
        b.Cylinder(At({0, 0.05f, 0}, {kHullRadius * 2.05f, 0.28f, kHullRadius * 2.05f}),
                   skin.hull * shade, 20);
        b.Cylinder(At({0, 0.55f, 0}, {4.8f, 0.5f, 4.8f}), skin.hull, 16);
        b.Cylinder(At({0, -0.6f, 0}, {3.6f, 0.4f, 3.6f}), skin.hull * shade, 14);
        b.Cylinder(At({0, kBellyY, 0}, {2.2f, 0.12f, 2.2f}), skin.rim, 12);
        // Ten rim lights 36 degrees apart, set 0.05 outside the hull radius; the first lies on the
        // +x axis.
        for (int i = 0; i < 10; ++i) {
            const float a = glm::radians(36.0f * static_cast<float>(i));
            b.Sphere(At({(kHullRadius + 0.05f) * zx::Math::Cos(a), 0.08f,
                         (kHullRadius + 0.05f) * zx::Math::Sin(a)},
                        glm::vec3(0.5f)),
                     skin.rim, 6, 4);
        }
    });
}

zx::SceneObject* BuildSaucer(int32_t product, zx::Transform* parent) {
    // Hands over ApplySaucerSkin as the function that repaints a craft; each build sets the same
    // one again.
    SkinPainter::Set(ApplySaucerSkin);
    zx::Scene& scene = zx::Scene::Get();
    const SaucerSkin& skin = SaucerSkins()[static_cast<size_t>(Product(product))];
    zx::SceneObject* craft = scene.CreateObject("Craft", parent);

    // The names "Ship" and "Dome" are looked up by AddSaucerAnimator and ApplySaucerSkin, so
    // renaming them here would silently stop the motion or the repainting.
    zx::SceneObject* ship = MeshChild("Ship", &craft->transform(), SaucerHullMesh(product),
                                      glm::vec4(1.0f), true, false);
    MeshChild("Dome", &ship->transform(), DomeMesh(), {skin.dome.r, skin.dome.g, skin.dome.b, 0.6f},
              true, true);
    // Under the ship, so the point follows its bob, lean and bank.
    zx::SceneObject* laser = scene.CreateObject("LaserOrigin", &ship->transform());
    laser->transform().SetLocalPosition({0.0f, -0.7f, 1.6f});

    const glm::vec4 green = kAccentGreen;
    // The beam and the exit light hang on the craft, not the ship, so they stay upright while the
    // ship tilts. Both start hidden and must be activated by whoever needs them.
    MeshChild("AbductionBeam", &craft->transform(), BeamMesh(), {green.r, green.g, green.b, 0.3f},
              false, true)
        ->SetActive(false);
    MeshChild("ExitLight", &craft->transform(), ExitLightMesh(), {0.85f, 1.0f, 0.92f, 0.45f}, false,
              true)
        ->SetActive(false);
    return craft;
}

// Expects a craft from BuildSaucer. If no "Ship" child is found, the animator is still returned
// but its procedure does nothing.
zx::Animator* AddSaucerAnimator(zx::SceneObject& craft) {
    auto* animator = craft.AddComponent<zx::Animator>();
    auto pose = std::make_shared<ShipPose>();
    if (zx::Transform* ship = craft.transform().FindChild("Ship")) {
        pose->ship = &ship->gameObject();
    }
    // The lambda holds the shared pointer, which keeps the pose state alive as long as the
    // procedure exists.
    animator->AddProcedure([pose](zx::Animator& a, float dt) { pose->Step(a, dt); });
    return animator;
}

// Swaps the whole hull mesh, since its colours are baked in, but only retints the canopy. A
// missing child or renderer is skipped.
void ApplySaucerSkin(zx::SceneObject& craft, int32_t product) {
    const SaucerSkin& skin = SaucerSkins()[static_cast<size_t>(Product(product))];
    if (zx::Transform* ship = craft.transform().FindChild("Ship")) {
        if (auto* r = ship->gameObject().GetComponent<zx::MeshRenderer>()) {
            r->mesh = SaucerHullMesh(product);
        }
        if (zx::Transform* dome = ship->FindChild("Dome")) {
            if (auto* r = dome->gameObject().GetComponent<zx::MeshRenderer>()) {
                // The opacity of 0.6 repeats the one in BuildSaucer; keep them equal or the canopy
                // changes transparency on its first repaint.
                r->material.color = {skin.dome.r, skin.dome.g, skin.dome.b, 0.6f};
            }
        }
    }
}

}  // namespace content::models
