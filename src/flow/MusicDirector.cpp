#include "flow/MusicDirector.h"

#include "core/GameDefs.h"
#include "sound/SoundManager.h"

int32_t MusicDirector::MusicFor(GameManager::PrgCtrl phase, GameManager::MenuCtrl menu,
                                bool flying) {
    using P = GameManager::PrgCtrl;
    using M = GameManager::MenuCtrl;
    switch (phase) {
        case P::MainMenu:
            // The fade into a run keeps the menu's music until it is black.
            return menu == M::FadeIn || menu == M::Idle ? GameDefs::kMusicDefault : -1;
        case P::Start:
        case P::Play:
            return flying ? GameDefs::kMusicGame : GameDefs::kMusicDefault;
        case P::GameOver:
            return GameDefs::kMusicDefault;
        default:
            // Null before the menus exist, Idle under an interstitial, Reset in the black.
            return -1;
    }
}

void MusicDirector::Step(SoundManager& sound, GameManager::PrgCtrl phase,
                         GameManager::MenuCtrl menu, bool flying) {
    const int32_t music = MusicFor(phase, menu, flying);
    if (music >= 0) {
        sound.CrossFadeMusic(music, SoundManager::kMusicCrossFadeSeconds);
    }
}
