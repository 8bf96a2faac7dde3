#pragma once
// The real game in-process: every template registered, the boot scene built on
// demand and the loop stepped with 1/60 s frames. The process-wide state that a
// boot leaves behind (static flags of the menus, the economy, the session) is put
// back before and after each test, so every test starts from a cold start.

#include <functional>
#include <string>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "flow/GameManager.h"
#include "menus/MapMenu.h"
#include "menus/MenuManager.h"
#include "menus/MenuView.h"
#include "platform/Gui.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "popups/BonusPopup.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/RunEngine.h"
#include "util/EffectsComponent.h"

namespace zxtest {

class GameRig : public SceneTest {
protected:
    using Flow = GameManager;
    static constexpr int kBootFrameLimit = 600;
    static constexpr int kRunFrameLimit = 60 * 60;

    void SetUp() override {
        SceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(zx::Resources::Init("", &error)) << error;
        zx::Templates::Clear();
        content::RegisterTemplates();
    }
    void TearDown() override {
        SceneHelpers::clockOverride = nullptr;
        zx::Gui::Clear();
        zx::Templates::Clear();
        SceneTest::TearDown();
    }

    /// Steps until `done` holds; false when it never did within `limit` frames.
    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    static Flow* GameFlow() { return GameManager::Get(); }
    static MenuManager* Menus() { return MenuManager::GetInstance(); }
    static PopupManager* Popups() { return Menus()->popupManager.get(); }
    static ProfileManager* Profile() { return GameRegistry::profileManager.get(); }
    static RunEngine* Engine() { return GameRegistry::engine.script(); }

    static bool MainMenuIdle() {
        return GameFlow() != nullptr && GameFlow()->mainMenu == Flow::MenuCtrl::Idle &&
               Menus()->activeSubMenuIndex == MenuManager::kSubIdxMainMenu && Menus()->IsMenuIdle();
    }

    /// Builds the boot scene and steps until the main menu rests on screen.
    void BootToMainMenu() {
        content::BuildBootScene();
        ASSERT_TRUE(StepUntil(MainMenuIdle, kBootFrameLimit));
    }
};

}  // namespace zxtest
