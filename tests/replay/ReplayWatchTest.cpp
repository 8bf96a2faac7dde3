// The real game in-process, stepped the way the application steps it (the
// replay deck's hooks around every frame, a scene built anew when the game asks):
// a run the autoplay driver played is kept on the shelf, watched again from the
// options over the launch screen with the buttons a player presses, plays as it
// was recorded, and leaving it (midway with the watcher's own tap, or at its
// end) comes back to the options, with the player's profile as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "app/SceneReboot.h"
#include "menus/MenuTouch.h"
#include "menus/OptionsMenu.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "replay/ReplayDeck.h"
#include "replay/ReplayOverlay.h"
#include "replay/ReplayShelf.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "scenario/GameRig.h"

namespace {

class ReplayWatch : public zxtest::GameRig {
protected:
    void SetUp() override {
        GameRig::SetUp();
        content::BuildBootScene();
        ReplayDeck::Attach();
    }

    /// One frame as the application makes it; `feed` stands for the backend's events.
    void AppFrame(const std::function<void()>& feed = {}) {
        if (GameSession::rebootPending) {
            GameSession::rebootPending = false;
            std::string error;
            EXPECT_TRUE(RebootScene(&error)) << error;
        }
        zx::Input::BeginFrame();
        if (feed) {
            feed();
        }
        if (driver && !GameSession::replaying) {
            driver->Step();
        }
        ReplayDeck::BeforeFrame();
        seenByTheGame = zx::Input::mousePosition();
        zx::Scene::Get().Frame(ReplayDeck::FrameTime(1.0f / 60.0f));
        ReplayDeck::AfterFrame();
    }

    bool AppFramesUntil(const std::function<bool()>& done, int limit,
                        const std::function<void()>& feed = {}) {
        for (int i = 0; i < limit && !done(); ++i) {
            AppFrame(feed);
        }
        return done();
    }

    /// Taps the options' button `name` where a finger would.
    bool TapOptionsButton(const std::string& name) {
        zx::SceneObject* button = zx::Scene::Get().Find("SubOptions");
        if (button == nullptr) {
            return false;
        }
        std::vector<MenuTouch*> touches;
        button->GetComponentsInChildren<MenuTouch>(touches);
        for (MenuTouch* t : touches) {
            glm::vec2 at;
            if (t->gameObject().name() == name && Autoplay::TapPointOf(*t, at)) {
                AppFrame([at] { zx::Input::SetMouse(at, true); });
                AppFrame([at] { zx::Input::SetMouse(at, false); });
                return true;
            }
        }
        return false;
    }

    static bool OptionsOverTheLaunchScreen() {
        return GameFlow() != nullptr && GameFlow()->prgCtrl == Flow::PrgCtrl::Play &&
               Menus() != nullptr && Menus()->activeSubMenuIndex == MenuManager::kSubIdxOptions &&
               Menus()->IsMenuIdle() && !GameSession::watching;
    }

    /// Plays one run with the driver, then opens the options over the next launch screen.
    void PlayARunAndOpenTheOptions() {
        Autoplay::Settings settings;
        settings.seed = 77;
        settings.shopEveryRuns = 1000;  // the breaks stay on the launch screen
        settings.optionsEveryRuns = 1000;
        driver = std::make_unique<Autoplay>(settings);
        ASSERT_TRUE(AppFramesUntil([] { return GameSession::runsFinished >= 1; }, kRunFrameLimit));
        driver.reset();
        ASSERT_NE(ReplayDeck::lastKept(), nullptr);
        ASSERT_FALSE(ReplayShelf::Find(ReplayShelf::Which::Last).empty());
        ASSERT_TRUE(AppFramesUntil(
            [] {
                const RunEngine* e = Engine();
                return GameFlow()->prgCtrl == Flow::PrgCtrl::Play && e != nullptr && e->precision &&
                       e->precision->currentState == LaunchMeter::Idle;
            },
            kRunFrameLimit));
        Engine()->theInterface->OpenSubMenu(MenuManager::kSubIdxOptions);
        ASSERT_TRUE(AppFramesUntil(OptionsOverTheLaunchScreen, 300));
        profileBefore = zx::Storage::ReadAll(zx::Storage::SaveDir() + "profiles.dat").value();
    }

    /// The saved profile without its last-session stamp (which coming back renews).
    static std::vector<uint8_t> SavedProgress() {
        ProfileManager::Data data;
        ProfileManager::ReadData(
            zx::Storage::ReadAll(zx::Storage::SaveDir() + "profiles.dat").value(), data, nullptr);
        data.idleData.lastSession = 0;
        return ProfileManager::WriteData(data);
    }

    std::unique_ptr<Autoplay> driver;
    std::vector<uint8_t> profileBefore;
    glm::vec2 seenByTheGame{0.0f};  ///< the pointer the last frame's game read
};

TEST_F(ReplayWatch, TheLastRunPlaysAsRecordedAndItsEndLeadsBackToTheOptions) {
    PlayARunAndOpenTheOptions();
    const int32_t recordedFrames = ReplayDeck::lastKept()->outcome.frames;
    ASSERT_TRUE(TapOptionsButton("BtnWatchLast"));
    ASSERT_TRUE(AppFramesUntil([] { return GameSession::watching; }, 120));
    EXPECT_NE(zx::Scene::Get().FindComponent<ReplayOverlay>(), nullptr);
    EXPECT_TRUE(GameSession::replaying);
    ASSERT_TRUE(AppFramesUntil([] { return ReplayDeck::verdict().done; }, recordedFrames + 200));
    EXPECT_TRUE(ReplayDeck::verdict().same) << ReplayDeck::verdict().text;
    EXPECT_EQ(ReplayDeck::verdict().firstDifference, -1) << ReplayDeck::verdict().text;
    // Nothing of the player's was written while the record played.
    EXPECT_EQ(zx::Storage::ReadAll(zx::Storage::SaveDir() + "profiles.dat").value(), profileBefore);
    // The run's end fades back to where the player was.
    const std::vector<uint8_t> progress = SavedProgress();
    ASSERT_TRUE(AppFramesUntil(OptionsOverTheLaunchScreen, 600));
    EXPECT_EQ(zx::Scene::Get().FindComponent<ReplayOverlay>(), nullptr);
    EXPECT_EQ(SavedProgress(), progress);
}

TEST_F(ReplayWatch, ATapOnLeaveMidwayGoesBackAtOnceAndTheRecordsInputNeverReachesTheWatcher) {
    PlayARunAndOpenTheOptions();
    ASSERT_TRUE(TapOptionsButton("BtnWatchLast"));
    ASSERT_TRUE(AppFramesUntil([] { return GameSession::watching && PlayerCraft::isFlying; }, 900));
    // The watcher taps LEAVE (the game meanwhile plays the record's own finger).
    const zx::GuiRect leave = ReplayOverlay::LeaveRect();
    const glm::vec2 at{leave.x + leave.width * 0.5f,
                       static_cast<float>(zx::Screen::height()) - (leave.y + leave.height * 0.5f)};
    AppFrame([at] { zx::Input::SetMouse(at, true); });
    EXPECT_NE(seenByTheGame, at) << "the game reads the record's input, not the tap";
    EXPECT_EQ(zx::Input::mousePosition(), at) << "between frames the watcher's own input stands";
    const std::vector<uint8_t> progress = SavedProgress();
    EXPECT_EQ(zx::Storage::ReadAll(zx::Storage::SaveDir() + "profiles.dat").value(), profileBefore);
    AppFrame([at] { zx::Input::SetMouse(at, false); });
    ASSERT_TRUE(AppFramesUntil(OptionsOverTheLaunchScreen, 600));
    EXPECT_FALSE(ReplayDeck::verdict().done) << "left before its end, so nothing was judged";
    EXPECT_EQ(SavedProgress(), progress) << "the player's money and levels are as they were";
}

}  // namespace
