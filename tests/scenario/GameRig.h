#pragma once
// The real game in-process: every template registered, the boot scene built on
// demand and the loop stepped with 1/60 s frames. The process-wide state that a
// boot leaves behind (static flags of the menus, the economy, the session) is put
// back before and after each test, so every test starts from a cold start.

#include <functional>
#include <string>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "economy/clIdleManager.h"
#include "economy/clInterface.h"
#include "menus/clMenuCamera.h"
#include "menus/clMenuManager.h"
#include "menus/clSubMap.h"
#include "platform/Gui.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "popups/clPopupBonus.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "util/GameSession.h"
#include "util/clAuxFunctions.h"
#include "util/clMonoBase.h"

namespace zxtest {

class GameRig : public SceneTest {
protected:
    using Flow = clGameManager;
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
        clAuxFunctions::clockOverride = nullptr;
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

    static Flow* GameFlow() { return clGameRefs::pGameManager.get(); }
    static clMenuManager* Menus() { return clMenuManager::GetInstance(); }
    static clPopupManager* Popups() { return Menus()->pPopupManager.get(); }
    static clProfileManager* Profile() { return clGameRefs::pProfileManager.get(); }
    static clEngine* Engine() { return clGameRefs::pEngine.script(); }

    static bool MainMenuIdle() {
        return GameFlow() != nullptr && GameFlow()->pMainMenu == Flow::enMenuCtrl::Idle &&
               Menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_MAIN_MENU &&
               Menus()->IsMenuIdle();
    }

    /// Builds the boot scene and steps until the main menu rests on screen.
    void BootToMainMenu() {
        content::BuildBootScene();
        ASSERT_TRUE(StepUntil(MainMenuIdle, kBootFrameLimit));
    }
};

}  // namespace zxtest
