#include "flow/MusicDirector.h"

#include "core/GameDefs.h"
#include "sound/SoundManager.h"

int32_t MusicDirector::MusicFor(GameManager::PrgCtrl aPhase, GameManager::MenuCtrl aMenu,
                                bool aFlying) {
    using P = GameManager::PrgCtrl;
    using M = GameManager::MenuCtrl;
    switch (aPhase) {
        case P::MainMenu:
            // The fade into a run keeps the menu's music until it is black.
            return aMenu == M::FadeIn || aMenu == M::Idle ? GameDefs::kMusicDefault : -1;
        case P::Start:
        case P::Play:
            return aFlying ? GameDefs::kMusicGame : GameDefs::kMusicDefault;
        case P::GameOver:
            return GameDefs::kMusicDefault;
        default:
            // Null before the menus exist, Idle under an interstitial, Reset in the black.
            return -1;
    }
}

void MusicDirector::mStep(SoundManager& aSound, GameManager::PrgCtrl aPhase,
                          GameManager::MenuCtrl aMenu, bool aFlying) {
    const int32_t music = MusicFor(aPhase, aMenu, aFlying);
    if (music >= 0) {
        aSound.CrossFadeMusic(music, SoundManager::kMusicCrossFadeSeconds);
    }
}
