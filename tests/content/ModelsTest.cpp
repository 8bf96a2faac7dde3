// The model builders: every type and variant has a sane, non-empty look of
// the size the game's distances expect, and the parts the kinds move exist.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "TestSupport.h"
#include "content/models/ObjectModels.h"
#include "content/models/SaucerModel.h"
#include "content/models/WorldModels.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"

namespace {

using namespace content::models;

// Checks the procedural models against the sizes, part names and index rules that the rest of the
// game builds on. Mesh tests ask for the shared meshes directly and measure their bounds, while
// the tree tests build whole scene objects and look up their named children. The size table drives
// the broad check over types and variants, and the later tests cover bad indices, mesh sharing,
// saucer skins, and the road, ground and field pieces. Several checks compare mesh addresses,
// which works because the builders hand out the same mesh for the same index.
struct SizeRange {
    int32_t type;
    float minHeight, maxHeight;
    float minLength, maxLength;  ///< the longer of the two ground sides
};

// Heights and footprints the game is laid out for (lanes 10 apart, craft 8 wide).
const SizeRange kSizes[] = {
    {0, 1.5f, 2.5f, 1.5f, 2.5f},     {1, 0.8f, 2.6f, 0.8f, 3.0f},    {2, 1.0f, 4.5f, 3.0f, 11.0f},
    {3, 2.5f, 4.5f, 6.5f, 8.0f},     {4, 1.8f, 2.4f, 0.6f, 2.4f},    {5, 1.8f, 2.4f, 0.6f, 2.4f},
    {6, 1.3f, 1.9f, 3.5f, 5.0f},     {7, 1.8f, 3.0f, 4.5f, 6.0f},    {8, 3.0f, 4.5f, 8.0f, 10.0f},
    {9, 3.0f, 4.0f, 10.0f, 12.0f},   {10, 2.5f, 3.5f, 3.0f, 4.5f},   {11, 5.0f, 12.0f, 8.0f, 12.5f},
    {12, 15.0f, 25.0f, 8.0f, 16.0f}, {13, 8.0f, 22.0f, 4.0f, 12.0f}, {14, 6.0f, 16.0f, 3.0f, 12.0f},
    {15, 4.0f, 9.0f, 2.0f, 6.0f},    {16, 0.8f, 3.0f, 1.5f, 4.0f},   {17, 1.0f, 5.0f, 1.5f, 5.0f},
    {18, 10.0f, 16.0f, 5.0f, 8.0f},  {19, 1.0f, 3.0f, 2.5f, 3.5f},   {20, 0.5f, 5.0f, 58.0f, 62.0f},
    {21, 1.8f, 2.4f, 0.6f, 1.6f},    {22, 1.8f, 2.4f, 0.6f, 1.6f},   {23, 1.8f, 2.4f, 0.6f, 1.6f},
};

TEST(ObjectModels, EveryTypeAndVariantHasASaneLook) {
    // The loop below walks the table, so a new type without a row here would go untested; this
    // stops the build instead.
    static_assert(std::size(kSizes) == kModelTypeCount);
    for (const SizeRange& s : kSizes) {
        // With no variants the inner loop would not run and the type would pass unchecked.
        ASSERT_GE(VariantCount(s.type), 1) << "type " << s.type;
        for (int32_t v = 0; v < VariantCount(s.type); ++v) {
            SCOPED_TRACE("type " + std::to_string(s.type) + " variant " + std::to_string(v));
            auto mesh = ObjectMesh(s.type, v);
            ASSERT_NE(mesh, nullptr);
            EXPECT_GT(mesh->triangleCount(), 10u);
            EXPECT_FALSE(VariantName(s.type, v).empty());
            const zx::Aabb box = ObjectBounds(s.type, v);
            ASSERT_TRUE(box.IsValid());
            const glm::vec3 size = box.size();
            EXPECT_GE(size.y, s.minHeight);
            EXPECT_LE(size.y, s.maxHeight);
            // A model may lie along x or along z, so the longer side is measured. Type 3, for
            // example, must come out between 6.5 and 8.0.
            const float length = std::max(size.x, size.z);
            EXPECT_GE(length, s.minLength);
            EXPECT_LE(length, s.maxLength);
            // Centred on the ground point sideways, and either centred in height
            // (the kinds lift it by half) or standing on y = 0.
            EXPECT_LT(std::abs(box.center().x), length * 0.25f);
            // The two placements exclude each other: a standing model has its lowest point at 0,
            // while a centred one reaches as far below 0 as above it.
            if (StandsOnBottom(s.type)) {
                EXPECT_NEAR(box.min.y, 0.0f, 0.05f);
            } else {
                EXPECT_NEAR(mesh->bounds().center().y, 0.0f, 1e-3f);
            }
        }
    }
}

TEST(ObjectModels, TypesWithoutALookAndBadVariantsGiveNothing) {
    // The first pair fixes the element type for the braces after it. The cases cover types past
    // the table (24, 26, 99), a negative type, and variants above and below the valid range.
    for (auto [type, variant] : {std::pair{24, 0}, {26, 0}, {-1, 0}, {1, 4}, {6, -1}, {99, 0}}) {
        EXPECT_EQ(ObjectMesh(type, variant), nullptr) << type << "/" << variant;
        EXPECT_FALSE(ObjectBounds(type, variant).IsValid());
    }
    EXPECT_EQ(VariantCount(25), 0);
}

TEST(ObjectModels, MeshesAreBuiltOncePerProcess) {
    // Addresses are compared, so a second mesh of equal shape would fail.
    EXPECT_EQ(ObjectMesh(6, 1).get(), ObjectMesh(6, 1).get());
    EXPECT_NE(ObjectMesh(6, 1).get(), ObjectMesh(6, 0).get());
    EXPECT_EQ(SaucerHullMesh(4).get(), SaucerHullMesh(4).get());
}

// The builders create scene objects, so these tests need the scene fixture; the pure mesh tests do
// without it.
class ModelTrees : public zxtest::SceneTest {};

TEST_F(ModelTrees, VariantsCarryTheirMovingParts) {
    // Parts are found by name, so renaming one in a builder has to be matched here and wherever
    // the part is looked up.
    const std::tuple<int32_t, int32_t, std::vector<std::string>> cases[] = {
        {22, 0, {"Head", "ArmL", "ArmR", "LegL", "LegR"}},
        {4, 0, {"Head", "ArmL", "ArmR", "LegL", "LegR"}},
        {2, 0, {"Rotor", "TailRotor"}},
        {2, 1, {"Rotor"}},
        {3, 0, {"Turret"}},
    };
    for (const auto& [type, variant, parts] : cases) {
        zx::SceneObject* o = BuildObjectVariant(type, variant, nullptr);
        ASSERT_NE(o, nullptr);
        EXPECT_NE(o->GetComponent<zx::MeshRenderer>(), nullptr);
        for (const std::string& part : parts) {
            EXPECT_NE(o->transform().FindChild(part), nullptr) << type << ": " << part;
        }
    }
    zx::SceneObject* officer = BuildObjectVariant(4, 0, nullptr);
    // The weapon hangs under the arm, not under the root, so it follows when the arm turns. The
    // tank's turret, barrel and muzzle are chained in the same way.
    EXPECT_NE(officer->transform().FindChild("ArmR")->FindChild("Weapon"), nullptr);
    zx::SceneObject* tank = BuildObjectVariant(3, 0, nullptr);
    zx::Transform* barrel = tank->transform().FindChild("Turret")->FindChild("Barrel");
    ASSERT_NE(barrel, nullptr);
    zx::Transform* muzzle = barrel->FindChild("Muzzle");
    ASSERT_NE(muzzle, nullptr);
    // The muzzle is at the front end of the tank, ahead of the hull's middle.
    EXPECT_GT(muzzle->position().z, 3.0f);
    EXPECT_EQ(BuildObjectVariant(24, 0, nullptr), nullptr);
}

TEST_F(ModelTrees, SaucerHasItsPartsAndTheBeamPointsDown) {
    zx::SceneObject* craft = BuildSaucer(0);
    zx::Transform* ship = craft->transform().FindChild("Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_NE(ship->FindChild("Dome"), nullptr);
    EXPECT_NE(ship->FindChild("LaserOrigin"), nullptr);
    zx::Transform* beam = craft->transform().FindChild("AbductionBeam");
    zx::Transform* light = craft->transform().FindChild("ExitLight");
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(light, nullptr);
    // Beam and light are built switched off; code that wants them seen has to activate them.
    EXPECT_FALSE(beam->gameObject().activeSelf());
    EXPECT_FALSE(light->gameObject().activeSelf());
    auto* beamRenderer = beam->gameObject().GetComponent<zx::MeshRenderer>();
    ASSERT_NE(beamRenderer, nullptr);
    EXPECT_TRUE(beamRenderer->material.transparent);
    // The whole beam lies below its own origin and reaches down at least kBeamLength.
    EXPECT_LT(beamRenderer->mesh->bounds().max.y, 0.0f);
    EXPECT_LE(beamRenderer->mesh->bounds().min.y, -kBeamLength);
    // The hull fits the craft's sphere of radius 4.08 within a unit.
    const zx::Aabb hull = SaucerHullMesh(0)->bounds();
    // Half the width may lie between 4.0 and 5.2.
    EXPECT_NEAR(hull.size().x * 0.5f, 4.6f, 0.6f);

    // The skin is changed on the existing tree, so the ship pointer found earlier stays usable and
    // only its mesh is swapped.
    ApplySaucerSkin(*craft, 5);
    EXPECT_EQ(ship->gameObject().GetComponent<zx::MeshRenderer>()->mesh.get(),
              SaucerHullMesh(5).get());
}

TEST(SaucerSkins, ThirtyOneDistinctSchemesWithTheGreenDefaultFirst) {
    const auto& skins = SaucerSkins();
    ASSERT_EQ(skins.size(), 31u);
    std::set<std::tuple<float, float, float, float, float, float, float, float, float>> seen;
    for (const SaucerSkin& s : skins) {
        // All nine colour channels form the key, so two skins collapse into one entry only if
        // hull, dome and rim are all equal.
        seen.insert({s.hull.r, s.hull.g, s.hull.b, s.dome.r, s.dome.g, s.dome.b, s.rim.r, s.rim.g,
                     s.rim.b});
    }
    EXPECT_EQ(seen.size(), 31u);
    // Product 0 is green-silver: a light grey hull and the accent green canopy.
    EXPECT_GT(skins[0].hull.r, 0.7f);
    EXPECT_NEAR(skins[0].hull.r, skins[0].hull.b, 0.1f);
    EXPECT_GT(skins[0].dome.g, 0.9f);
    EXPECT_LT(skins[0].dome.r, 0.4f);
    // An unknown product shows the default.
    EXPECT_EQ(SaucerHullMesh(31).get(), SaucerHullMesh(0).get());
    // Valid products are 0 to 30, so 31 is the first one past the end and -3 lies below the start.
    EXPECT_EQ(SaucerHullMesh(-3).get(), SaucerHullMesh(0).get());
}

TEST(WorldModels, PiecesAreNonEmptyAndTheFieldRepeatsAlongZ) {
    for (int32_t i = 0; i < kRoadSurfaceCount; ++i) {
        const zx::Aabb b = RoadSurfaceMesh(i)->bounds();
        // Each surface is exactly one block long, so blocks laid end to end neither gap nor
        // overlap.
        EXPECT_NEAR(b.size().z, kRoadBlockLength, 1e-3f);
    }
    for (int32_t look = 0; look < kGroundLookCount; ++look) {
        EXPECT_GE(GroundLookMesh(look)->bounds().size().x, kGroundTileSize - 1e-3f);
    }
    EXPECT_NE(GroundLookMesh(0).get(), GroundLookMesh(3).get());
    const zx::Aabb field = FieldMesh()->bounds();
    EXPECT_LE(field.min.z, -kFieldBehind + 1e-3f);
    EXPECT_GE(field.max.z, kFieldAhead - 1e-3f);
    // Jumping by the pattern length shows no seam: every field corner one
    // pattern ahead has the same colour as the one behind it.
    auto key = [](const zx::MeshVertex& v, float dz) {
        // Positions are rounded to tenths of a unit and colours to 0-255 steps, so small float
        // errors do not make matching corners differ. Height and blue are not part of the key.
        return std::make_tuple(static_cast<int>(std::lround(v.position.x * 10.0f)),
                               static_cast<int>(std::lround((v.position.z + dz) * 10.0f)),
                               static_cast<int>(v.color.r * 255.0f + 0.5f),
                               static_cast<int>(v.color.g * 255.0f + 0.5f));
    };
    std::set<std::tuple<int, int, int, int>> corners;
    // Every corner is collected first, because the partner one pattern ahead may come later in the
    // vertex list.
    for (const zx::MeshVertex& v : FieldMesh()->vertices) {
        corners.insert(key(v, 0.0f));
    }
    int checked = 0;
    for (const zx::MeshVertex& v : FieldMesh()->vertices) {
        // Takes one pattern length only, without its two edges, and leaves out vertices below
        // ground level.
        if (v.position.y >= 0.0f && v.position.z > 0.0f && v.position.z < kFieldPatternLength) {
            ++checked;
            // A set holds a key at most once, so 1 simply means that a matching corner exists.
            EXPECT_EQ(corners.count(key(v, kFieldPatternLength)), 1u);
        }
    }
    // Guards against an empty pass: if the filter matched nothing, the loop would have checked no
    // corner at all.
    EXPECT_GT(checked, 100);
}

}  // namespace
