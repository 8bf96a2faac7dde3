// The model gallery: rows of models under a perspective camera pitched about
// 45 degrees, with the moving parts (limbs, rotors, turret) in motion so a
// series of screenshots shows they are separate.

#include "content/ModelGallery.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/WorldContent.h"
#include "content/models/ObjectModels.h"
#include "content/models/SaucerModel.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/PortableMath.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "world/OceanManager.h"
#include "world/OceanTile.h"
#include "world/RoadManager.h"

namespace content {
namespace {

using namespace content::models;

/// Swings limbs, spins rotors and turns the turret of a gallery model.
class GalleryMotion : public zx::Component {
public:
    void Update() override {
        t_ += zx::Time::deltaTime;
        // One swing value serves the whole walk, so the limbs stay in step: it runs between -30
        // and 30 degrees, with a full cycle about every 1.05 seconds (2 pi / 6).
        const float swing = 30.0f * zx::Math::Sin(t_ * 6.0f);
        Visit(transform(), swing);
    }

private:
    // Walks the tree depth first and picks the moving parts by object name alone, so renaming a
    // part in a model builder stops its motion here. The node passed in is never turned itself,
    // only what hangs below it.
    void Visit(zx::Transform& node, float swing) {
        for (zx::Transform* child : node.children()) {
            const std::string& n = child->gameObject().name();
            glm::vec3 e = child->localEulerAngles();
            if (n == "LegL" || n == "ArmR") {
                // An ArmR with a child of its own keeps the angle it was built with; LegL always
                // swings.
                e.x = n == "ArmR" && child->childCount() > 0 ? e.x : swing;
            } else if (n == "LegR" || n == "ArmL") {
                // ArmL looks at its sibling: if ArmR has a child, both arms hold still. The lookup
                // is dereferenced directly, so a node with an ArmL must have an ArmR too.
                e.x = n == "ArmL" && node.FindChild("ArmR")->childCount() > 0 ? e.x : -swing;
            } else if (n == "Rotor") {
                // Two turns a second, computed from the total time rather than added to the last
                // angle: at 0.25 seconds it is 180 degrees.
                e.y = t_ * 720.0f;
            } else if (n == "TailRotor") {
                e.x = t_ * 900.0f;
            } else if (n == "Turret") {
                // Sweeps 25 degrees to either side, one cycle in about 6.3 seconds.
                e.y = 25.0f * zx::Math::Sin(t_);
            }
            child->SetLocalEulerAngles(e);
            Visit(*child, swing);
        }
    }
    float t_ = 0.0f;
};

/// The game hides the road when it starts; the gallery shows it again, scrolling.
class ShowRoad : public zx::Component {
public:
    void Start() override {
        RoadManager::Show();
        if (RoadManager* road = RoadManager::GetInstance()) {
            road->SetDefaultRoadMode();
        }
    }
};

struct Entry {
    int32_t type;
    int32_t variant;
};

// Keeps the order of `types` with the variants of a type side by side: a type with two variants
// followed by one with a single variant gives (a,0), (a,1), (b,0).
std::vector<Entry> Family(const std::vector<int32_t>& types) {
    std::vector<Entry> out;
    for (int32_t type : types) {
        for (int32_t v = 0; v < VariantCount(type); ++v) {
            out.push_back({type, v});
        }
    }
    return out;
}

// Puts the camera on an arc on the negative z side of the target and pitches it by the same angle,
// so the target stays in the middle of the view. Target (0,0,40), distance 60 and pitch 45 give a
// position of about (0, 42.4, -2.4).
zx::Camera* PlayCamera(glm::vec3 target, float distance, float pitch) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("MainCamera");
    o->tag = "MainCamera";
    const float r = glm::radians(pitch);
    o->transform().SetLocalPosition(
        target + glm::vec3(0, distance * zx::Math::Sin(r), -distance * zx::Math::Cos(r)));
    o->transform().SetLocalEulerAngles({pitch, 0, 0});
    auto* camera = o->AddComponent<zx::Camera>();
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 1500.0f;
    camera->backgroundColor = {kSkyColor[0], kSkyColor[1], kSkyColor[2], kSkyColor[3]};
    return camera;
}

// The holder takes position and yaw while the motion sits on the model below it, so the animation
// never overwrites the placement.
zx::SceneObject* Place(const Entry& e, glm::vec3 at, float yaw) {
    zx::SceneObject* holder = zx::Scene::Get().CreateObject("Model");
    zx::SceneObject* model = BuildObjectVariant(e.type, e.variant, &holder->transform());
    const zx::Aabb box = ObjectBounds(e.type, e.variant);
    // A model that does not stand on its bottom is raised by half its height: a box 4 units high
    // goes up by 2.
    const float lift = StandsOnBottom(e.type) ? 0.0f : box.size().y * 0.5f;
    holder->transform().SetLocalPosition(at + glm::vec3(0, lift, 0));
    holder->transform().SetLocalEulerAngles({0, yaw, 0});
    model->AddComponent<GalleryMotion>();
    return holder;
}

/// Lays the entries out in rows of `columns`, each cell `cell` units, and aims the camera at them.
void Grid(const std::vector<Entry>& entries, int columns, float cell, float yaw,
          float reach = 1.6f) {
    // Rounds up so that a partly filled last row counts: 11 entries in 5 columns make 3 rows.
    // `columns` must not be zero.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
        // Columns are centred on x = 0, so 5 columns of 6 units run from -12 to 12. The first row
        // lies farthest from the camera and the last at z = 0.
        const glm::vec3 at{(static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * cell,
                           0.0f, (static_cast<float>(rows - 1 - r)) * cell};
        Place(entries[i], at, yaw);
    }
    const float depth = static_cast<float>(rows) * cell;
    // With 5 columns of 6 units and a reach of 1.6 the width asks for 48 units, while 3 rows ask
    // for only 19.8; depth takes over from the eighth row.
    const float width = static_cast<float>(columns) * cell;
    // Portrait: the width decides the distance more than the depth does.
    const float distance = std::max(width * reach, depth * 1.1f);
    PlayCamera({0, 0, depth * 0.45f}, distance, 48.0f);
}

void Saucer() {
    zx::SceneObject* craft = BuildSaucer(0);
    craft->transform().SetLocalPosition({0, 14.0f, 20.0f});
    craft->transform().FindChild("AbductionBeam")->gameObject().SetActive(true);
    zx::SceneObject* leaving = BuildSaucer(7);
    leaving->transform().SetLocalPosition({-15.0f, 10.0f, 75.0f});
    leaving->transform().FindChild("ExitLight")->gameObject().SetActive(true);
    const Entry below[] = {{1, 0}, {22, 0}, {6, 0}, {1, 2}, {21, 0}, {15, 1}, {3, 0}, {0, 0}};
    // Paired by index with `below`, so both lists must keep the same length. The first spot is
    // straight under the craft with the beam.
    const glm::vec3 spots[] = {{0, 0, 20}, {-2.5f, 0, 17}, {-10, 0, 30}, {10, 0, 14},
                               {8, 0, 26}, {-14, 0, 12},   {14, 0, 40},  {3, 0, 24}};
    for (size_t i = 0; i < std::size(below); ++i) {
        Place(below[i], spots[i], 200.0f + 20.0f * static_cast<float>(i));
    }
    PlayCamera({0, 4, 30}, 44.0f, 30.0f);
}

}  // namespace

bool BuildModelGallery(const std::string& which) {
    std::vector<int32_t> everything;
    for (int32_t t = 0; t < kModelTypeCount; ++t) {
        if (t != 20) {  // the scenery sets are too big for the overview
            everything.push_back(t);
        }
    }
    struct Page {
        const char* name;
        std::vector<int32_t> types;
        int columns;
        float cell, yaw, reach;
    };
    const Page pages[] = {
        {"models", everything, 8, 17.0f, 200.0f, 1.15f},
        {"models:0", {0, 1, 19, 17, 16, 21, 22, 23, 4, 5, 2}, 5, 6.0f, 200.0f, 1.6f},
        {"models:1", {6, 7, 8, 9, 10, 3}, 3, 13.0f, 210.0f, 1.6f},
        {"models:2", {11, 12, 13, 14, 15, 18}, 4, 26.0f, 200.0f, 1.6f},
        {"models:3", {20}, 2, 64.0f, 180.0f, 1.6f},
        {"models:4", {21, 22, 23, 4, 5, 1}, 4, 3.2f, 200.0f, 1.6f},
    };
    // Stays null for "road", "saucer" and unknown names, which the checks below tell apart before
    // anything is built.
    const Page* page = nullptr;
    for (const Page& p : pages) {
        if (which == p.name) {
            page = &p;
        }
    }
    if (which == "road") {
        // The templates may already be registered, so they are added only when missing.
        if (!zx::Templates::Has("World/Road")) {
            RegisterWorldTemplates();
        }
        BuildWorldBackdrop();
        zx::Templates::Instantiate("World/Road");
        // Created after the road itself, so the manager can be found when Start runs.
        zx::Scene::Get().CreateObject("RoadShow")->AddComponent<ShowRoad>();
        PlayCamera({0, 0, 40}, 60.0f, 45.0f);
        zx::Log::Line("Model gallery \"road\" is up.");
        return true;
    }
    if (page == nullptr && which != "saucer") {
        return false;
    }
    if (!zx::Templates::Has("World/Field")) {
        RegisterWorldTemplates();
    }
    // Only "saucer" gets this far without a page.
    if (page == nullptr) {
        BuildWorldBackdrop();
        Saucer();
    } else {
        zx::Templates::Instantiate("World/Field");
        Grid(Family(page->types), page->columns, page->cell, page->yaw, page->reach);
    }
    zx::Log::Line("Model gallery \"" + which + "\" is up.");
    return true;
}

}  // namespace content
