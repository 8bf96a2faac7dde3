// Which music plays at each moment of the game's flow.

#include <gtest/gtest.h>

#include "core/GameDefs.h"
#include "flow/MusicDirector.h"

namespace {

using P = GameManager::PrgCtrl;
using M = GameManager::MenuCtrl;

// Runs a table of game moments through the static MusicDirector::MusicFor and compares the track
// it returns. The flying flag decides Start and Play: both give the flight's track when it is true
// and the screens' track when it is false. The main menu has its music only while fading in or
// idle; FadeOut and Null give -1, as do the Reset, Idle and Null phases.
TEST(MusicDirector, TheFlightHasItsMusicEveryScreenAroundItTheMenusAndTheFadesAreLeftAlone) {
    constexpr int32_t kScreens = GameDefs::kMusicDefault;
    constexpr int32_t kFlight = GameDefs::kMusicGame;
    constexpr int32_t kLeave = -1;
    struct Case {
        const char* what;
        P phase;
        M menu;
        bool flying;
        int32_t music;
    };
    const Case cases[] = {
        {"main menu fading in", P::MainMenu, M::FadeIn, false, kScreens},
        {"main menu", P::MainMenu, M::Idle, false, kScreens},
        {"main menu fading into a run", P::MainMenu, M::FadeOut, false, kLeave},
        {"main menu's fade done", P::MainMenu, M::Null, false, kLeave},
        {"a run's launch screen", P::Start, M::Null, false, kScreens},
        {"the launch screen at rest", P::Play, M::Null, false, kScreens},
        {"the flight", P::Play, M::Null, true, kFlight},
        {"a flight revealed by its fade", P::Start, M::Null, true, kFlight},
        {"the run over", P::GameOver, M::Null, false, kScreens},
        {"the reset in the black", P::Reset, M::Null, false, kLeave},
        {"an interstitial", P::Idle, M::Null, false, kLeave},
        {"before the menus", P::Null, M::Null, false, kLeave},
    };
    for (const Case& c : cases) {
        // Expectations do not stop the loop, so one run reports each wrong row, named by its
        // label.
        EXPECT_EQ(MusicDirector::MusicFor(c.phase, c.menu, c.flying), c.music) << c.what;
    }
}

}  // namespace
