// The renderer's test scene: a lit low-poly saucer over a green field, seen by
// the play camera, with the menu layer's sprites and texts in front and a
// looping spark effect under the craft. It exercises every kind of renderable.

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "content/MenuTemplates.h"
#include "content/ModelGallery.h"
#include "content/PopupTemplates.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Gui.h"
#include "platform/Layers.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/PortableMath.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"

namespace content {
namespace {

// The interface palette.
const glm::vec4 kNavy{0.043f, 0.063f, 0.149f, 1.0f};
// The same red, green and blue as kPanelFill in UiKit.h, but with alpha 0.92, so the world shows
// faintly through the panels.
const glm::vec4 kPanel{0.102f, 0.133f, 0.278f, 0.92f};
const glm::vec4 kPanelEdge{0.180f, 0.227f, 0.431f, 1.0f};
const glm::vec4 kGreen{0.224f, 1.0f, 0.533f, 1.0f};
const glm::vec4 kAmber{1.0f, 0.690f, 0.125f, 1.0f};
const glm::vec4 kRed{1.0f, 0.302f, 0.353f, 1.0f};
const glm::vec4 kCyan{0.231f, 0.835f, 1.0f, 1.0f};
const glm::vec4 kText{0.957f, 0.965f, 1.0f, 1.0f};
const glm::vec4 kMuted{0.604f, 0.639f, 0.780f, 1.0f};

// Ground colours of the bright daytime world.
const glm::vec4 kGrass{0.42f, 0.74f, 0.30f, 1.0f};
const glm::vec4 kSky{0.55f, 0.80f, 0.95f, 1.0f};

/// Bobs and spins the saucer so a series of screenshots shows it alive.
class Hover : public zx::Component {
public:
    void Update() override {
        t_ += zx::Time::deltaTime;
        transform().SetLocalPosition({0.0f, 6.0f + 0.3f * zx::Math::Sin(t_ * 2.0f), 14.0f});
        transform().SetLocalEulerAngles({0.0f, t_ * 40.0f, 4.0f * zx::Math::Sin(t_)});
    }

private:
    float t_ = 0.0f;
};

/// Shows the GUI pass: a strip with a label over everything, in screen pixels.
class GuiStrip : public zx::Component {
public:
    // Rect and label share one rectangle, which keeps the text centred in the strip if both are
    // moved together.
    void OnGUI() override {
        zx::Gui::DrawRect({0.0f, 170.0f, 768.0f, 26.0f}, {0.0f, 0.0f, 0.0f, 0.35f}, 0);
        zx::Gui::Label({0.0f, 170.0f, 768.0f, 26.0f}, "immediate-mode GUI over all cameras", 18,
                       {1.0f, 1.0f, 1.0f, 0.9f}, zx::TextAnchor::MiddleCenter, -1);
    }
};

// The position is local to the parent when one is given. The material keeps its defaults; callers
// that need another colour or scale set it on the returned object.
zx::SceneObject* MeshObject(const std::string& name, std::shared_ptr<zx::Mesh> mesh,
                            glm::vec3 position, zx::Transform* parent = nullptr) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<zx::MeshRenderer>();
    r->mesh = std::move(mesh);
    return o;
}

std::shared_ptr<zx::Mesh> SaucerModel() {
    using zx::ModelBuilder;
    ModelBuilder b;
    const glm::vec4 hull{0.72f, 0.76f, 0.82f, 1.0f};
    const glm::vec4 belly{0.45f, 0.48f, 0.56f, 1.0f};
    b.Sphere(ModelBuilder::TRS({0, 0, 0}, {0, 0, 0}, {6.0f, 1.1f, 6.0f}), hull, 16, 6);
    b.Cylinder(ModelBuilder::TRS({0, 0, 0}, {0, 0, 0}, {6.3f, 0.25f, 6.3f}), kGreen, 16);
    b.Cylinder(ModelBuilder::TRS({0, -0.55f, 0}, {0, 0, 0}, {2.4f, 0.35f, 2.4f}), belly, 12);
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        b.Sphere(ModelBuilder::TRS({2.9f * zx::Math::Cos(a), 0.05f, 2.9f * zx::Math::Sin(a)},
                                   {0, 0, 0}, glm::vec3(0.35f)),
                 kAmber, 6, 4);
    }
    return b.Build();
}

// The base is at y 0, so a tree stands on the ground when placed at height 0. The trunk reaches
// 1.2 and the crown starts at 1.0, an overlap that leaves no gap between them.
std::shared_ptr<zx::Mesh> TreeModel() {
    using zx::ModelBuilder;
    ModelBuilder b;
    b.Cylinder(ModelBuilder::TRS({0, 0.6f, 0}, {0, 0, 0}, {0.4f, 1.2f, 0.4f}),
               {0.45f, 0.30f, 0.18f, 1.0f}, 6);
    b.Cone(ModelBuilder::TRS({0, 2.2f, 0}, {0, 0, 0}, {2.0f, 2.4f, 2.0f}),
           {0.18f, 0.55f, 0.25f, 1.0f}, 7);
    return b.Build();
}

std::shared_ptr<zx::Mesh> HouseModel(glm::vec4 wall) {
    using zx::ModelBuilder;
    ModelBuilder b;
    b.Box(ModelBuilder::TRS({0, 1.0f, 0}, {0, 0, 0}, {3.0f, 2.0f, 2.5f}), wall);
    // With four sides the cone becomes a pyramid roof, and the 45 degree turn lines its base up
    // with the walls.
    b.Cone(ModelBuilder::TRS({0, 2.7f, 0}, {0, 45, 0}, {3.6f, 1.4f, 3.6f}),
           {0.75f, 0.25f, 0.20f, 1.0f}, 4);
    // The front wall is at z -1.25 (half of 2.5). The door is centred at -1.26, so its face stands
    // slightly proud and does not flicker against the wall.
    b.Box(ModelBuilder::TRS({0, 0.6f, -1.26f}, {0, 0, 0}, {0.7f, 1.2f, 0.05f}),
          {0.35f, 0.22f, 0.12f, 1.0f});
    return b.Build();
}

// The UI layer is what brings the sprite to the menu camera and hides it from the play camera. A
// white colour leaves the texture's own colours; icons are tinted through it instead.
zx::SceneObject* Sprite(const std::string& name, std::shared_ptr<zx::Texture> texture,
                        glm::vec3 position, glm::vec2 size, glm::vec4 color) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject(name);
    o->layer = zx::Layers::NameToLayer("UI");
    o->transform().SetLocalPosition(position);
    auto* s = o->AddComponent<zx::SpriteRenderer>();
    s->sprite = std::move(texture);
    s->size = size;
    s->color = color;
    return o;
}

zx::TextMesh* Text(const std::string& name, const std::string& text, glm::vec3 position,
                   int fontSize, glm::vec4 color,
                   zx::TextAnchor anchor = zx::TextAnchor::MiddleCenter) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject(name);
    o->layer = zx::Layers::NameToLayer("UI");
    o->transform().SetLocalPosition(position);
    auto* t = o->AddComponent<zx::TextMesh>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->anchor = anchor;
    // Alignment follows the anchor, so left- and right-anchored counters also align their lines to
    // that side.
    t->alignment = zx::AlignmentOf(anchor);
    return t;
}

}  // namespace

void BuildTestScene() {
    // ZX_TEST_SCENE picks a gallery instead: "popup:N" shows popup type N;
    // "menu:N" sub-menu slot N; "models", "models:N", "saucer" and "road" the
    // model gallery; "idle:N", "meter", "run" and "tutorial" the run's interface.
    if (const char* which = std::getenv("ZX_TEST_SCENE"); which != nullptr && *which != '\0') {
        // An empty variable counts as unset and never gets here.
        const std::string name = which;
        if (name.starts_with("popup:")) {
            // Skips the six characters of "popup:", so "popup:12" gives 12. atoi yields 0 when no
            // digits follow, so a bare "popup:" opens type 0.
            BuildPopupGallery(std::atoi(name.c_str() + 6));
            return;
        }
        if (name.starts_with("menu:")) {
            BuildMenuGallery(std::atoi(name.c_str() + 5));
            return;
        }
        // The interface gallery is tried only when the model gallery returns false. If both do,
        // the code warns and goes on to build the default scene.
        if (BuildModelGallery(which) || BuildInterfaceGallery(which)) {
            return;
        }
        zx::Log::Line(std::string("WARNING: unknown ZX_TEST_SCENE \"") + which +
                      "\"; showing the renderer test scene.");
    }
    zx::Scene& scene = zx::Scene::Get();
    const int ui = zx::Layers::NameToLayer("UI");

    // --- the play camera and the world --------------------------------------
    zx::SceneObject* cameraObject = scene.CreateObject("MainCamera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetLocalPosition({0.0f, 11.0f, -6.0f});
    // Looking down 28 degrees from height 11, the centre of the view meets the ground about 20.7
    // units ahead, near z 14.7, just under the saucer at z 14.
    cameraObject->transform().SetLocalEulerAngles({28.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<zx::Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 300.0f;
    camera->backgroundColor = kSky;
    // Every layer except UI. The menu camera takes exactly the one bit left out here, so no object
    // is drawn by both.
    camera->cullingMask = ~(1 << ui);

    auto* ground = MeshObject("Ground", zx::Meshes::Plane(), {0.0f, 0.0f, 60.0f});
    ground->transform().SetLocalScale({120.0f, 1.0f, 160.0f});
    ground->GetComponent<zx::MeshRenderer>()->material.color = kGrass;

    // The slab is 0.04 thick and centred at 0.02, so its top lies above the ground plane and the
    // two surfaces do not fight for depth. The stripes in turn span 0.04 to 0.06, resting on the
    // road.
    auto* road = MeshObject("Road", zx::Meshes::Box(), {0.0f, 0.02f, 60.0f});
    road->transform().SetLocalScale({6.0f, 0.04f, 160.0f});
    road->GetComponent<zx::MeshRenderer>()->material.color = {0.35f, 0.36f, 0.40f, 1.0f};
    // Stripes 3 units long start every 8 units, leaving gaps of 5, with centres from z 0 to 88.
    for (int i = 0; i < 12; ++i) {
        auto* stripe =
            MeshObject("Stripe", zx::Meshes::Box(), {0.0f, 0.05f, static_cast<float>(i) * 8.0f});
        stripe->transform().SetLocalScale({0.3f, 0.02f, 3.0f});
        stripe->GetComponent<zx::MeshRenderer>()->material = {kText, nullptr, false, false};
    }

    // Built once; the loop below passes the shared pointer, so all the trees use the same mesh.
    // The houses differ in wall colour and so get a mesh each.
    auto tree = TreeModel();
    // All stand at least 8 units from the centre line, clear of the road's half width of 3.
    const glm::vec3 trees[] = {{-9, 0, 12}, {-12, 0, 22}, {10, 0, 18}, {13, 0, 30},
                               {-8, 0, 34}, {8, 0, 42},   {-14, 0, 46}};
    for (const glm::vec3& p : trees) {
        MeshObject("Tree", tree, p);
    }
    MeshObject("House", HouseModel({0.95f, 0.90f, 0.78f, 1.0f}), {-7.0f, 0.0f, 24.0f});
    MeshObject("House", HouseModel({0.70f, 0.82f, 0.95f, 1.0f}), {7.5f, 0.0f, 28.0f});
    auto* cow = MeshObject("Cow", zx::Meshes::Box(), {2.5f, 0.6f, 16.0f});
    cow->transform().SetLocalScale({1.6f, 1.0f, 0.9f});

    zx::SceneObject* saucer = MeshObject("Saucer", SaucerModel(), {0.0f, 6.0f, 14.0f});
    saucer->AddComponent<Hover>();
    // The dome, beam, sparks and laser are children of the saucer, so Hover moves and turns them
    // along with it. Their positions are relative to its centre.
    auto* dome =
        MeshObject("Dome", zx::Meshes::Sphere(), {0.0f, 0.45f, 0.0f}, &saucer->transform());
    dome->transform().SetLocalScale({2.6f, 1.9f, 2.6f});
    dome->GetComponent<zx::MeshRenderer>()->material = {
        {kCyan.r, kCyan.g, kCyan.b, 0.55f}, nullptr, true, true};
    // The cone reaches from 0.3 to 5.9 below the saucer's centre. With the craft at height 6 it
    // ends at about 0.1, just above the grass.
    auto* beam = MeshObject("Beam", zx::Meshes::Cone(), {0.0f, -3.1f, 0.0f}, &saucer->transform());
    beam->transform().SetLocalScale({4.5f, 5.6f, 4.5f});
    beam->GetComponent<zx::MeshRenderer>()->material = {
        {kGreen.r, kGreen.g, kGreen.b, 0.28f}, nullptr, false, true};

    zx::SceneObject* sparks = scene.CreateObject("Sparks", &saucer->transform());
    sparks->transform().SetLocalPosition({0.0f, -5.6f, 0.0f});
    sparks->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // emit upwards
    auto* ps = sparks->AddComponent<zx::ParticleSystem>();
    // At 60 particles per second living 1.4 seconds, about 84 are alive at a time, besides those
    // of the opening burst.
    ps->duration = 2.0f;
    ps->startLifetime = 1.4f;
    // Starting at 3.5 upwards against a gravity of 1, a spark climbs about 3.9 units in its
    // lifetime, so it fades out before reaching the hull.
    ps->startSpeed = 3.5f;
    ps->startSize = 0.45f;
    ps->randomness = 0.3f;
    ps->sizeOverLifeEnd = 0.2f;
    ps->startColor = {0.7f, 1.0f, 0.8f, 1.0f};
    // Alpha 0 at the end lets the sparks fade away instead of vanishing abruptly.
    ps->endColor = {kGreen.r, kGreen.g, kGreen.b, 0.0f};
    ps->emissionRate = 60.0f;
    ps->bursts = {{0.0f, 30}};
    ps->shapeRadius = 2.0f;
    ps->coneAngle = 15.0f;
    ps->gravity = {0.0f, -1.0f, 0.0f};
    ps->additive = true;

    zx::SceneObject* laser = scene.CreateObject("Laser", &saucer->transform());
    auto* line = laser->AddComponent<zx::LineRenderer>();
    // The points below are local to the saucer, so the beam swings round with it. The far end, 6
    // units down, touches the ground at the resting height.
    line->useWorldSpace = false;
    line->positions = {{2.8f, -0.2f, 0.0f}, {7.0f, -6.0f, 4.0f}};
    line->width = 0.18f;
    line->color = kRed;

    // --- the menu camera and the interface layer ------------------------------
    zx::SceneObject* menuObject = scene.CreateObject("MenuCamera");
    // Looking along +z from -10, so a smaller z is nearer to this camera. Labels and icons at -0.1
    // therefore lie in front of panels at 0.
    menuObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* menu = menuObject->AddComponent<zx::Camera>();
    menu->orthographic = true;
    // Half the visible height: 10.24 units in all, and 7.68 across on a 768 by 1024 screen, so x
    // runs from -3.84 to 3.84.
    menu->orthographicSize = 5.12f;
    menu->nearClipPlane = 0.1f;
    menu->farClipPlane = 50.0f;
    // The higher depth draws this camera after the play camera. Clearing only depth keeps the
    // world's picture while stopping its geometry from hiding the interface.
    menu->depth = 1.0f;
    menu->clearFlags = zx::Camera::ClearFlags::DepthOnly;
    menu->cullingMask = 1 << ui;

    // The top panel with the title (the scenario test looks for its light pixels).
    Sprite("TitlePanel", zx::Sprites::RoundedRect(680, 150, 28, kPanel, 3, kPanelEdge),
           {0.0f, 4.2f, 0.0f}, {6.8f, 1.5f}, glm::vec4(1.0f));
    Text("Title", "ZANTORIX", {0.0f, 4.35f, -0.1f}, 60, kText);
    Text("Subtitle", "renderer test scene", {0.0f, 3.75f, -0.1f}, 20, kMuted);

    // Counters in the top corners, as the HUD places them.
    Sprite("Coin", zx::Sprites::Coin(), {-3.3f, 2.9f, 0.0f}, {0.5f, 0.5f}, glm::vec4(1.0f));
    // Anchored on the left, next to the coin, so a longer amount grows away from it. The best
    // score is anchored on the right and grows inwards from the edge.
    Text("Money", "12,345K", {-2.95f, 2.9f, 0.0f}, 32, kAmber, zx::TextAnchor::MiddleLeft);
    Text("Best", "best 9,876", {3.6f, 2.9f, 0.0f}, 26, kText, zx::TextAnchor::MiddleRight);
    // The first two stars are red and the other three half transparent, showing a partly filled
    // row.
    for (int i = 0; i < 5; ++i) {
        Sprite("Star", zx::Sprites::Star(), {-3.3f + 0.5f * static_cast<float>(i), 2.3f, 0.0f},
               {0.42f, 0.42f}, i < 2 ? kRed : glm::vec4(kMuted.r, kMuted.g, kMuted.b, 0.5f));
    }

    // A non-ASCII line: Cyrillic and accented Latin.
    Text("Greeting", "Привет, Земля! Größe ÉTÉ", {0.0f, -2.47f, -0.1f}, 26, kCyan);

    // The bottom button row and the icons.
    Sprite("PlayButton", zx::Sprites::RoundedRect(440, 110, 40, kGreen), {0.0f, -3.5f, 0.0f},
           {4.4f, 1.1f}, glm::vec4(1.0f));
    Text("PlayLabel", "PLAY", {0.0f, -3.5f, -0.1f}, 44, kNavy);
    // Names and icons are paired by index, and the loop runs to a fixed 6; a new icon needs an
    // entry in both arrays and a higher limit.
    const char* names[] = {"Sound", "Mute", "Settings", "Lock", "Arrow", "Ring"};
    std::shared_ptr<zx::Texture> icons[] = {zx::Sprites::Speaker(true), zx::Sprites::Speaker(false),
                                            zx::Sprites::Gear(),        zx::Sprites::Lock(),
                                            zx::Sprites::Arrow(),       zx::Sprites::Ring()};
    for (int i = 0; i < 6; ++i) {
        // Centres run from -3.0 to 3.0; at 0.8 wide the buttons leave gaps of 0.4.
        float x = -3.0f + 1.2f * static_cast<float>(i);
        Sprite(std::string("Button") + names[i],
               zx::Sprites::RoundedRect(96, 96, 20, kPanel, 3, kPanelEdge), {x, -4.6f, 0.0f},
               {0.8f, 0.8f}, glm::vec4(1.0f));
        Sprite(names[i], icons[i], {x, -4.6f, -0.1f}, {0.55f, 0.55f}, kText);
    }
    // This panel also backs the greeting created earlier: it spans y -2.8 to -1.7, and both texts
    // sit in front of it by their z of -0.1.
    Sprite("SmallPanel", zx::Sprites::RoundedRect(560, 110, 20, kPanel, 2, kPanelEdge),
           {0.0f, -2.25f, 0.0f}, {5.6f, 1.1f}, glm::vec4(1.0f));
    Text("Small", "small text 20 px: 0123456789", {0.0f, -1.97f, -0.1f}, 20, kText);
    scene.CreateObject("GuiStrip")->AddComponent<GuiStrip>();
    zx::Log::Line("Test scene: saucer, field, sprites, texts and sparks are up.");
}

}  // namespace content
