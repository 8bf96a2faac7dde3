// A way to look at the run's interface without the game flow: the managers it
// needs, the run template, and a state set up for one screen.

#include <cstdlib>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "core/GameRegistry.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "economy/ProfitTicker.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuGauge.h"
#include "menus/MenuPosition.h"
#include "menus/MenuView.h"
#include "platform/Camera.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "profile/ProfileManager.h"
#include "run/CraftCamera.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

namespace content {
namespace {

const glm::vec4 kSky{0.55f, 0.80f, 0.95f, 1.0f};

/// Puts the run into its flying look once the meter has come in.
class RunLook : public zx::Component {
public:
    // Counts updates rather than seconds, so the moments at which the look and the labels appear
    // depend on the frame rate.
    int frames = 0;
    void Update() override {
        ++frames;
        // Both labels are posted in one update, 50 updates after the flying look is set, so two
        // grades can be seen together.
        if (frames == 70) {
            ProfitTicker::TryInform("1,250K", ProfitTicker::kGradeHigh);
            ProfitTicker::TryInform("800K", ProfitTicker::kGradeMedium);
        }
        // The exact comparison makes the setup below run once. If the engine or its interface is
        // missing at update 20, it is not tried again.
        if (frames != 20) {
            return;
        }
        RunEngine* engine = GameRegistry::engine.script();
        if (engine == nullptr) {
            return;
        }
        UpgradePanel* ui = engine->theInterface.get();
        // The meter is put into its finished state and its panel snapped away without a slide,
        // which leaves the screen free for the progress strip.
        if (LaunchMeter* meter = engine->precision.get()) {
            meter->currentState = LaunchMeter::Done;
            if (MenuPosition* p = meter->pcPivot.get()) {
                p->SnapToHiddenPosition();
            }
        }
        if (ui == nullptr) {
            return;
        }
        ui->HideIdleInterface();
        ui->ShowProgressInterface();
        ui->SetWantedLevel(1, false);
        if (MenuGauge* gauge = ui->gaugeProgress.get()) {
            gauge->SetValue(0.45f);
        }
        if (MenuGauge* heat = ui->heatGuage.get()) {
            heat->SetValue(0.6f);
        }
        if (ui->txtProgressCurrent) {
            ui->txtProgressCurrent->text = "4,500K";
        }
        if (ui->txtProgressObjectCount) {
            ui->txtProgressObjectCount->text = "3";
        }
        if (ui->txtAmmo) {
            ui->txtAmmo->text = "80%";
        }
    }
};

}  // namespace

bool BuildInterfaceGallery(std::string_view what) {
    // The length is tested before index 5 is read, so a short name is never read past its end.
    // "idle:3" passes; "idle:4" and "idle:12" do not.
    const bool idleTab =
        what.size() == 6 && what.substr(0, 5) == "idle:" && what[5] >= '0' && what[5] <= '3';
    // An unknown name is turned away before any object is created, so a false result leaves the
    // scene as it was.
    if (!idleTab && what != "meter" && what != "run" && what != "tutorial") {
        return false;
    }
    zx::Scene& scene = zx::Scene::Get();
    const int ui = zx::Layers::NameToLayer("UI");

    auto* profile = scene.CreateObject("ProfileManager")->AddComponent<ProfileManager>();
    GameRegistry::profileManager = profile;
    ProfileDefs::IdleData levels;
    // Stamping the last session with the present time keeps the made-up profile from looking like
    // one that was left long ago.
    levels.lastSession = SceneHelpers::LocalNowTicks();
    if (what != "tutorial") {
        levels.strengthLevel = 2;
        levels.speedLevel = 0;
        levels.skippingLevel = 4;
        levels.offlineLevel = 1;
        profile->SetShopTokens(12345);
        profile->SetScore(9876);
    } else {
        // The levels stay at their IdleData defaults here, as for a new player, with tokens to
        // spend.
        profile->SetShopTokens(5000);
    }
    profile->SetIdleData(levels);
    // The digit becomes the tab index, so "idle:2" gives 2. It is set before the run template
    // builds the interface.
    UpgradePanel::activeTab = idleTab ? what[5] - '0' : 0;

    zx::SceneObject* cameraObject = scene.CreateObject("MainCamera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<zx::Camera>();
    camera->backgroundColor = kSky;
    // This mask drops the UI layer's bit and the menu camera's mask below keeps just that bit, so
    // no layer is drawn by both cameras.
    camera->cullingMask = ~(1 << ui);
    cameraObject->AddComponent<CraftCamera>();
    GameRegistry::mainCamera.Assign(cameraObject);

    zx::SceneObject* menuObject = scene.CreateObject("MenuCamera");
    menuObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* menu = menuObject->AddComponent<zx::Camera>();
    menu->orthographic = true;
    menu->orthographicSize = 5.12f;
    menu->nearClipPlane = 0.1f;
    menu->farClipPlane = 50.0f;
    menu->depth = 1.0f;
    // Clearing depth alone keeps the picture already drawn by the world camera, and the interface
    // is laid over it.
    menu->clearFlags = zx::Camera::ClearFlags::DepthOnly;
    menu->cullingMask = 1 << ui;
    menuObject->AddComponent<MenuView>()->camera = menu;
    GameRegistry::menuCamera.Assign(menuObject);

    auto* idle = scene.CreateObject("Idle")->AddComponent<Economy>();
    // The instance is published before LoadData and before the templates are built, so code that
    // looks it up in either step finds it.
    Economy::instance = idle;
    idle->LoadData();
    if (what == "tutorial") {
        zx::Templates::Instantiate("Game/Tutorial");
    }
    zx::SceneObject* run = zx::Templates::Instantiate("Game/Engine");
    GameRegistry::engine.Assign(run);
    zx::Templates::Instantiate("Game/ProfitInformer");
    if (what == "run") {
        zx::Templates::Instantiate("HUD");
        scene.CreateObject("RunLook")->AddComponent<RunLook>();
    }
    zx::Log::Line("Interface gallery: " + std::string(what));
    return true;
}

}  // namespace content
