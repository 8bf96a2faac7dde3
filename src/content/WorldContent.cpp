// The world's scene data: how a road block is dressed, which looks the ground
// tile has, where the clouds float.

#include "content/WorldContent.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>

#include "content/models/ObjectModels.h"
#include "content/models/SaucerModel.h"
#include "content/models/WorldModels.h"
#include "core/GameRegistry.h"
#include "platform/MeshRenderer.h"
#include "platform/PortableMath.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "run/CraftCamera.h"
#include "world/BendOverride.h"
#include "world/CloudBelt.h"
#include "world/GroundScroller.h"
#include "world/MenuBackdrop.h"
#include "world/OceanManager.h"
#include "world/OceanTile.h"
#include "world/RoadBlock.h"
#include "world/RoadManager.h"
#include "world/ScaleUpCloud.h"

namespace content {

// The `extern` declaration in the header gives this const external linkage; without that include
// it would be private to this file and the play camera's code could not link to it.
const float kSkyColor[4] = {0.56f, 0.80f, 0.96f, 1.0f};

namespace {

using namespace content::models;

// `position` is local to `parent`. A null parent is accepted, as FieldTemplate shows, and the
// caller gives up its reference to the mesh, which ends up held by the new renderer.
zx::SceneObject* Piece(const std::string& name, zx::Transform* parent,
                       std::shared_ptr<zx::Mesh> mesh, glm::vec3 position) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    o->AddComponent<zx::MeshRenderer>()->mesh = std::move(mesh);
    return o;
}

// Side props stand on the verges, at these places along the block.
struct PropPlace {
    // Index handed to RoadPropMesh; 0, 1 and 2 are used more than once, so the number picks a look
    // and not an entry.
    int32_t prop;
    glm::vec3 position;
    // Turn about the vertical axis in degrees; the second prop 0 gets 180 so it faces the road
    // from the opposite verge.
    float yaw;
};
const PropPlace kProps[] = {
    {0, {-9.0f, 0, -2.0f}, 0}, {0, {9.0f, 0, 2.0f}, 180}, {1, {-10.5f, 0, 1.5f}, 0},
    {1, {11.0f, 0, -1.0f}, 0}, {2, {-9.5f, 0, 2.5f}, 0},  {3, {7.4f, 0, -1.5f}, 0},
    {4, {9.2f, 0, -3.0f}, 0},
};
// Indexed by rubble number up to kRoadRubbleCount, so raising that count needs a new place here
// too.
const glm::vec3 kRubble[] = {
    {-7.4f, 0, -2.6f}, {7.6f, 0, 0.8f}, {-8.0f, 0, 2.8f}, {8.2f, 0, -2.9f}};

// Builds one block that carries its whole stock of surfaces, fences, props, buildings and rubble
// at once, and lists each piece in the matching array of RoadBlock. Nothing is chosen or hidden
// here.
zx::SceneObject* RoadBlockTemplate() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject("RoadBlock");
    auto* block = root->AddComponent<RoadBlock>();
    zx::Transform* t = &root->transform();
    // Plain stretches come up four times as often as a crossing.
    for (int32_t i : {0, 2, 0, 2, 1}) {
        // A repeated index makes a separate object with the same name, so the array holds five
        // surfaces, not three.
        block->roadsArray.emplace_back(
            Piece("Surface " + std::to_string(i), t, RoadSurfaceMesh(i), {}));
    }
    for (int32_t i = 0; i < kRoadFenceCount; ++i) {
        block->fencesArray.emplace_back(
            Piece("Fence " + std::to_string(i), t, RoadFenceMesh(i), {}));
    }
    for (const PropPlace& p : kProps) {
        zx::SceneObject* o = Piece("Prop", t, RoadPropMesh(p.prop), p.position);
        o->transform().SetLocalEulerAngles({0, p.yaw, 0});
        block->sidePropsArray.emplace_back(o);
    }
    // Buildings sit well back from the road; their meshes are centred, so they
    // are lifted by half their height.
    for (int32_t v = 0; v < 3; ++v) {
        // Type 11 has exactly three variants (cottage, barn, shop). Past that ObjectMesh returns
        // null, and the bounds call below needs a mesh, so the loop limit must not exceed
        // VariantCount(11).
        std::shared_ptr<zx::Mesh> mesh = ObjectMesh(11, v);
        // Variants 0 and 2 share the place at x = -19, and variant 1 stands at x = 19.
        const float side = v % 2 == 0 ? -1.0f : 1.0f;
        block->buildingsArray.emplace_back(
            Piece("Building " + std::to_string(v), t, mesh,
                  {side * 19.0f, mesh->bounds().size().y * 0.5f, 0}));
    }
    for (int32_t i = 0; i < kRoadRubbleCount; ++i) {
        block->rubbleArray.emplace_back(
            Piece("Rubble " + std::to_string(i), t, RoadRubbleMesh(i), kRubble[i]));
    }
    return root;
}

// Puts one child per ground look under the same tile and lists them in look order, so the index in
// `meshObjects` equals the look number.
zx::SceneObject* OceanTileTemplate() {
    zx::SceneObject* root = zx::Scene::Get().CreateObject("OceanTile");
    auto* tile = root->AddComponent<OceanTile>();
    for (int32_t look = 0; look < kGroundLookCount; ++look) {
        // Slightly below the field so the field's pattern wins where both lie.
        tile->meshObjects.emplace_back(Piece("Look " + std::to_string(look), &root->transform(),
                                             GroundLookMesh(look),
                                             {0, -0.3f, kGroundTileSize * 0.5f}));
    }
    return root;
}

zx::SceneObject* FieldTemplate() {
    zx::SceneObject* o = Piece("Field", nullptr, FieldMesh(), {});
    o->AddComponent<GroundScroller>()->patternLength = kFieldPatternLength;
    o->AddComponent<BendOverride>();
    return o;
}

// Fourteen clouds 50 apart fill the 700 long belt: the last stands at z = 650, which leaves the
// same gap of 50 to the belt's end. Change the count, the spacing and `beltLength` together.
zx::SceneObject* CloudsTemplate() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject("Clouds");
    auto* belt = root->AddComponent<CloudBelt>();
    const int count = 14;
    belt->beltLength = 700.0f;
    for (int i = 0; i < count; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // The remainders scatter the clouds without a random generator, so the layout is the same
        // on each build. Cloud 5 gets x = 35 + 185 % 60 = 40 on the right, y = 55 + 115 % 40 = 90
        // and z = 250. No cloud comes nearer to the middle than x = 35.
        const float x = side * (35.0f + static_cast<float>((i * 37) % 60));
        const float y = 55.0f + static_cast<float>((i * 23) % 40);
        const float z = 50.0f * static_cast<float>(i);
        zx::SceneObject* cloud =
            Piece("Cloud", &root->transform(), CloudMesh(i % kCloudKindCount), {x, y, z});
        cloud->GetComponent<zx::MeshRenderer>()->material.lit = false;
        auto* grow = cloud->AddComponent<ScaleUpCloud>();
        // Cycles through the sizes 1.0, 1.15 and 1.3.
        grow->defaultScale = glm::vec3(1.0f + 0.15f * static_cast<float>(i % 3));
    }
    return root;
}

zx::SceneObject* RoadTemplate() {
    zx::SceneObject* root = zx::Scene::Get().CreateObject("Road");
    root->AddComponent<RoadManager>();
    return root;
}

zx::SceneObject* OceanTemplate() {
    zx::SceneObject* root = zx::Scene::Get().CreateObject("Ocean");
    root->AddComponent<OceanManager>();
    return root;
}

}  // namespace

// Hands over the builder functions by path. It must run before BuildWorldBackdrop or
// BuildPlayWorld, which instantiate by these same strings.
void RegisterWorldTemplates() {
    zx::Templates::Register("World/RoadBlock", RoadBlockTemplate);
    zx::Templates::Register("World/Road", RoadTemplate);
    zx::Templates::Register("World/OceanTile", OceanTileTemplate);
    zx::Templates::Register("World/Ocean", OceanTemplate);
    zx::Templates::Register("World/Field", FieldTemplate);
    zx::Templates::Register("World/Clouds", CloudsTemplate);
}

void BuildWorldBackdrop(zx::Transform* parent) {
    for (const char* path : {"World/Field", "World/Ocean", "World/Clouds"}) {
        zx::Templates::Instantiate(path, parent);
    }
}

// Bakes the stars into a single mesh, so the whole field is one object with one renderer. Each
// star is a quad on a sphere, with its brightness and tint stored in the vertex colours.
zx::SceneObject* BuildStarField() {
    constexpr int kStars = 560;
    constexpr float kRadius = 820.0f;  // inside the play camera's far plane
    // A generator of its own: the field must not draw from the game's seeded one.
    uint32_t state = 0x5EEDu;
    auto next = [&state] {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus. Stars depend on
        // the order of draws, so an added or removed `next()` changes the ones after it.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up
        // to 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    zx::ModelBuilder builder;
    for (int i = 0; i < kStars; ++i) {
        // Even over the sphere, the lower half thinned: the ground hides most of it.
        float y = next() * 2.0f - 1.0f;
        // Uniform heights give uniform density on a sphere. About 70 percent of the stars below
        // -0.2 are mirrored upward, so -0.5 becomes 0.5, and the total stays at kStars.
        if (y < -0.2f && next() < 0.7f) {
            y = -y;
        }
        const float angle = next() * glm::two_pi<float>();
        // Radius of the horizontal circle at height y, so `dir` has length 1: y = 0.6 gives 0.8.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const glm::vec3 dir{ring * zx::Math::Cos(angle), y, ring * zx::Math::Sin(angle)};
        // The quad's face (+y of the unit plane) turned toward the centre.
        const glm::vec3 helper =
            std::abs(dir.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        // The helper switches to the x axis near the poles because a cross product with a nearly
        // parallel vector approaches zero and could not be normalized.
        const glm::vec3 side = glm::normalize(glm::cross(helper, dir));
        const glm::vec3 up = glm::cross(dir, side);
        // Multiplying two draws favours small stars: sizes run from 2.6 to just under 5.6 but
        // average about 3.35.
        const float size = 2.6f + 3.0f * next() * next();
        const float shade = 0.65f + 0.35f * next();
        glm::mat4 m(1.0f);
        // The columns side, -dir and up form a right-handed set, so the matrix turns the quad
        // without mirroring it.
        m[0] = glm::vec4(side * size, 0.0f);
        m[1] = glm::vec4(-dir, 0.0f);
        m[2] = glm::vec4(up * size, 0.0f);
        m[3] = glm::vec4(dir * kRadius, 1.0f);
        const glm::vec4 tint = next() < 0.15f ? glm::vec4(1.0f, 0.86f, 0.62f, 1.0f)
                                              : glm::vec4(0.86f, 0.92f, 1.0f, 1.0f);
        builder.Plane(m, glm::vec4(glm::vec3(tint) * shade, 1.0f));
    }
    zx::SceneObject* stars = zx::Scene::Get().CreateObject("Stars");
    auto* field = stars->AddComponent<zx::MeshRenderer>();
    field->mesh = builder.Build();
    field->material.lit = false;
    field->material.transparent = true;
    field->material.doubleSided = true;
    // Alpha 0 keeps the field invisible even once the object is activated; showing it takes both
    // an active object and a raised alpha.
    field->color = {1.0f, 1.0f, 1.0f, 0.0f};
    stars->SetActive(false);
    return stars;
}

// Needs the templates registered first. The main camera should also exist by now, since the stars
// are handed to it once, here.
zx::SceneObject* BuildPlayWorld() {
    zx::SceneObject* world = zx::Scene::Get().CreateObject("World");
    BuildWorldBackdrop(&world->transform());
    zx::Templates::Instantiate("World/Road", &world->transform());
    auto* drift = world->AddComponent<MenuBackdrop>();
    zx::SceneObject* saucer = models::BuildSaucer(0, &world->transform());
    saucer->SetName("MenuSaucer");
    drift->saucer = saucer;
    // The stars stay around the play camera, not in the world that scrolls.
    zx::SceneObject* stars = BuildStarField();
    // Without a camera script the star object still exists but stays inactive and unassigned.
    if (CraftCamera* camera = GameRegistry::mainCamera.script()) {
        camera->stars = stars;
    }
    return world;
}

}  // namespace content
