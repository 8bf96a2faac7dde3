// The play scene in the real game, booted in-process: the world behind the
// menus and in the runs, the chosen skin on the saucer, the profit labels of
// a real abduction and the tutorial of a new profile across its runs.

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "content/Content.h"
#include "content/models/SaucerModel.h"
#include "core/GameRegistry.h"
#include "core/Notifications.h"
#include "economy/Economy.h"
#include "economy/ProfitTicker.h"
#include "economy/ProfitTickerLine.h"
#include "economy/Tutorial.h"
#include "economy/UpgradePanel.h"
#include "flow/GameManager.h"
#include "menus/MapMenu.h"
#include "menus/MenuManager.h"
#include "objects/GroundObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/RigidBody.h"
#include "platform/Storage.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "popups/BonusPopup.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "scenario/GameRig.h"
#include "spawn/ObjectFactory.h"
#include "util/EffectsComponent.h"
#include "world/MenuBackdrop.h"
#include "world/OceanManager.h"
#include "world/RoadManager.h"

namespace {

class PlaySceneTest : public zxtest::GameRig {
protected:
    /// From the main menu to a run whose launch meter waits for the tap.
    void PlayToMeter() {
        NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
        ASSERT_TRUE(
            StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, kBootFrameLimit));
        WaitForMeter();
    }

    void WaitForMeter() {
        ASSERT_TRUE(StepUntil(
            [] {
                return Engine() != nullptr && Engine()->precision &&
                       Engine()->precision->currentState == LaunchMeter::Idle &&
                       GameFlow()->prgCtrl == Flow::PrgCtrl::Play;
            },
            kBootFrameLimit));
    }

    /// Taps the meter and waits for the launch it leads to.
    void TapMeterAndLaunch() {
        NotificationBus::PostNotification(nullptr, LaunchMeter::kNtfTouchDown);
        ASSERT_TRUE(
            StepUntil([] { return Engine()->jumper->currentState == PlayerCraft::Flying; }, 240));
    }

    /// Ends the flying run with `hoard` in the hold, collects every popup and
    /// waits until the next run's meter is up.
    void EndRunAndCollect(float hoard) {
        zx::Ref<zx::SceneObject> run = GameRegistry::engine.object;
        PlayerCraft* craft = Engine()->jumper.get();
        craft->hoardingValue = hoard;
        Step();
        craft->RequestEndRun();
        for (int guard = 0; guard < 4 && run; ++guard) {
            if (!StepUntil([&] { return !Popups()->popupList.empty() || !run; }, kRunFrameLimit)) {
                break;
            }
            if (!run) {
                break;
            }
            // The bonus shows its button after a second.
            StepSeconds(1.2f);
            const int32_t id = Popups()->popupList.back()->popupID;
            NotificationBus::PostNotification(nullptr, PopupManager::NTF_BTN_A,
                                              Hashtable{{"dataStr", std::to_string(id)}});
            StepUntil([&] { return Popups()->popupList.empty() || !run; }, 60);
        }
        ASSERT_TRUE(StepUntil([&] { return !run; }, 240));
        WaitForMeter();
    }

    /// The tutorial of the current run, found under its run object.
    static Tutorial* RunTutorial() {
        zx::SceneObject* run = GameRegistry::engine.object.get();
        return run != nullptr ? run->GetComponentInChildren<Tutorial>() : nullptr;
    }

    static std::vector<uint8_t> SavedProfileBytes() {
        return zx::Storage::ReadAll(Profile()->filePath).value_or(std::vector<uint8_t>{});
    }
};

TEST_F(PlaySceneTest, TheWorldDriftsBehindTheMainMenuAndIsCarriedIntoTheRun) {
    BootToMainMenu();
    zx::Ref<zx::SceneObject> world = zx::Scene::Get().Find("World");
    ASSERT_TRUE(world);
    auto* backdrop = world->GetComponent<MenuBackdrop>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_NE(zx::Scene::Get().Find("Field"), nullptr);
    EXPECT_NE(zx::Scene::Get().Find("Clouds"), nullptr);
    EXPECT_NE(OceanManager::GetInstance(), nullptr);
    ASSERT_NE(RoadManager::GetInstance(), nullptr);
    EXPECT_FALSE(RoadManager::GetInstance()->gameObject().activeSelf()) << "the road hides";

    // The camera glides forward behind the menu, the saucer hovering ahead of it.
    zx::Transform& camera = GameRegistry::mainCamera.object->transform();
    const float z0 = camera.position().z;
    StepSeconds(2.0f);
    const float glided = camera.position().z - z0;
    EXPECT_NEAR(glided, backdrop->driftSpeed * 2.0f, backdrop->driftSpeed * 0.1f);
    zx::SceneObject* saucer = backdrop->saucer.get();
    ASSERT_NE(saucer, nullptr);
    EXPECT_TRUE(saucer->activeSelf());
    EXPECT_GT(saucer->transform().position().z, camera.position().z);

    PlayToMeter();
    EXPECT_TRUE(world) << "the world outlives the menu";
    EXPECT_FALSE(saucer->activeSelf()) << "the run's craft takes the saucer's place";
    // The run's camera starts from its reset, not from where the menu left it.
    const float runZ = camera.position().z;
    EXPECT_LT(runZ, z0 + glided);
    StepSeconds(1.0f);
    EXPECT_NEAR(camera.position().z, runZ, 0.5f) << "no drift while the craft waits";
}

TEST_F(PlaySceneTest, TheSkinChosenInTheShopGoesOnTheSaucer) {
    BootToMainMenu();
    constexpr int32_t kSkin = 3;
    Profile()->SetShopPurchaseState(kSkin, true);
    Profile()->SetShopIndex(kSkin);
    // The saucer hovering behind the menu wears it at once.
    Step();
    auto* backdrop = zx::Scene::Get().Find("World")->GetComponent<MenuBackdrop>();
    zx::Transform* menuShip = backdrop->saucer->transform().FindChild("Ship");
    ASSERT_NE(menuShip, nullptr);
    EXPECT_EQ(menuShip->gameObject().GetComponent<zx::MeshRenderer>()->mesh,
              content::models::SaucerHullMesh(kSkin));
    PlayToMeter();

    const auto& skins = content::models::SaucerSkins();
    PlayerCraft* craft = Engine()->jumper.get();
    ASSERT_TRUE(craft->hullRenderer);
    zx::Transform* ship = &craft->hullRenderer->transform();
    auto dome = [&] {
        return ship->FindChild("Dome")->gameObject().GetComponent<zx::MeshRenderer>()->material;
    };
    EXPECT_EQ(craft->hullRenderer->mesh, content::models::SaucerHullMesh(kSkin));
    EXPECT_NE(craft->hullRenderer->mesh, content::models::SaucerHullMesh(0));
    EXPECT_FLOAT_EQ(dome().color.r, skins[kSkin].dome.r);
    EXPECT_FLOAT_EQ(dome().color.g, skins[kSkin].dome.g);
    EXPECT_FLOAT_EQ(dome().color.b, skins[kSkin].dome.b);

    // Leaving the shop asks the craft to follow the new choice.
    Profile()->SetShopPurchaseState(7, true);
    Profile()->SetShopIndex(7);
    craft->UpdateCharacter(true);
    EXPECT_EQ(craft->hullRenderer->mesh, content::models::SaucerHullMesh(7));
    EXPECT_FLOAT_EQ(dome().color.g, skins[7].dome.g);
}

TEST_F(PlaySceneTest, AnAbductionInARealRunFloatsItsValueAsAProfitLabel) {
    BootToMainMenu();
    PlayToMeter();
    RunEngine* engine = Engine();
    ProfitTicker* informer = ProfitTicker::instance.get();
    ASSERT_NE(informer, nullptr);
    EXPECT_TRUE(informer->transform().IsChildOf(&engine->transform())) << "one per run";
    ASSERT_EQ(informer->activeElementCount, 0);

    TapMeterAndLaunch();
    PlayerCraft* craft = engine->jumper.get();
    craft->debugAutoStep = true;  // hold the finger down: the craft sinks to its floor
    ASSERT_TRUE(StepUntil(
        [&] { return craft->transform().position().y < craft->defaultPlayerYpos + 0.5f; }, 600));

    // A cow from the run's own pool, put right under the craft.
    ObjectFactory* factory = engine->enemyFactory.get();
    const int32_t id = factory->GetEnemyOfTypeIndex(ObjectFactory::kEnemyA, true);
    ASSERT_GE(id, 0);
    GroundObject* cow = factory->enemyArray[static_cast<size_t>(id)].get();
    cow->Init();
    cow->StartEnemy(0, 0, 0);
    const int32_t before = craft->hoardedObjectsThisRun;
    for (int i = 0; i < 10 && craft->hoardedObjectsThisRun == before; ++i) {
        const glm::vec3 at = craft->transform().position();
        cow->rb->MovePosition({at.x, 1.0f, at.z});
        Step();
    }
    ASSERT_EQ(craft->hoardedObjectsThisRun, before + 1);
    EXPECT_EQ(informer->activeElementCount, 1);
    const ProfitTickerLine* shown = nullptr;
    for (const auto& e : informer->elements) {
        if (e->currentState != ProfitTickerLine::kStateIdle) {
            shown = e.get();
        }
    }
    ASSERT_NE(shown, nullptr);
    const std::string& label = shown->txtInfo->text;
    ASSERT_GE(label.size(), 2u);
    EXPECT_EQ(label.back(), 'K');
    EXPECT_GT(std::stoi(label.substr(0, label.size() - 1)), 0);
    StepSeconds(1.2f);
    EXPECT_EQ(informer->activeElementCount, 0) << "a label lives about a second";
}

TEST_F(PlaySceneTest, ANewProfileIsShownTheHandThenTheUpgradeAndThenNoMore) {
    BootToMainMenu();
    ASSERT_TRUE(Profile()->GetTutorial());
    ASSERT_EQ(Profile()->GetShopTokens(), 0);

    // First run: no money yet, so the hand shows how to launch.
    PlayToMeter();
    Tutorial* tutorial = RunTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->stageHandActive);
    EXPECT_TRUE(tutorial->stageHand->activeSelf());
    EXPECT_FALSE(tutorial->stageUpgradeActive);
    TapMeterAndLaunch();
    Step();
    EXPECT_EQ(Tutorial::instance.get(), nullptr);
    EXPECT_TRUE(Profile()->GetTutorial()) << "the first level is still to be taught";

    // Second run: the first run paid for a level, so the upgrade stage holds the launch.
    EndRunAndCollect(6000.0f);
    ASSERT_GE(Profile()->GetShopTokens(), 5000);
    tutorial = RunTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->stageUpgradeActive);
    EXPECT_FALSE(tutorial->stageHandActive);
    LaunchMeter* meter = Engine()->precision.get();
    EXPECT_TRUE(meter->tutorialInputLocked);
    NotificationBus::PostNotification(nullptr, LaunchMeter::kNtfTouchDown);
    Step(5);
    EXPECT_EQ(meter->currentState, LaunchMeter::Idle) << "no launch before the upgrade";
    UpgradePanel* ui = Engine()->theInterface.get();
    EXPECT_FALSE(ui->tcSettingsButtons[0]->gameObject().activeSelf());

    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_UPGRADE);
    EXPECT_EQ(Economy::GetInstance()->skippingLevel, 1);
    Step();
    EXPECT_EQ(Tutorial::instance.get(), nullptr);
    EXPECT_FALSE(meter->tutorialInputLocked);
    EXPECT_TRUE(ui->tcSettingsButtons[0]->gameObject().activeSelf()) << "the shop is back";
    EXPECT_FALSE(Profile()->GetTutorial());
    const std::vector<uint8_t> saved = SavedProfileBytes();
    ASSERT_EQ(saved.size(), ProfileManager::kSealedSize);
    EXPECT_EQ(saved[4], 0) << "the cleared flag is on disk";
    EXPECT_EQ(saved[80], 1) << "with the level that cleared it";

    // Third run: the tutorial has nothing left to teach.
    TapMeterAndLaunch();
    EndRunAndCollect(10.0f);
    EXPECT_EQ(RunTutorial(), nullptr);
    EXPECT_EQ(Tutorial::instance.get(), nullptr);
    EXPECT_EQ(GameState::game.mode, GameState::GameMode::Normal);
}

}  // namespace
