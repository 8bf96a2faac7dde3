#include "core/clMusicDirector.h"

#include "core/clGameDefs.h"
#include "sound/clSoundManager.h"

int32_t clMusicDirector::mMusicFor(clGameManager::enPrgCtrl aPhase, clGameManager::enMenuCtrl aMenu,
                                   bool aFlying) {
    using P = clGameManager::enPrgCtrl;
    using M = clGameManager::enMenuCtrl;
    switch (aPhase) {
        case P::MainMenu:
            // The fade into a run keeps the menu's music until it is black.
            return aMenu == M::FadeIn || aMenu == M::Idle ? clGameDefs::cMUSIC_DEFAULT : -1;
        case P::Start:
        case P::Play:
            return aFlying ? clGameDefs::cMUSIC_GAME : clGameDefs::cMUSIC_DEFAULT;
        case P::GameOver:
            return clGameDefs::cMUSIC_DEFAULT;
        default:
            // Null before the menus exist, Idle under an interstitial, Reset in the black.
            return -1;
    }
}

void clMusicDirector::mStep(clSoundManager& aSound, clGameManager::enPrgCtrl aPhase,
                            clGameManager::enMenuCtrl aMenu, bool aFlying) {
    const int32_t music = mMusicFor(aPhase, aMenu, aFlying);
    if (music >= 0) {
        aSound.mCrossFadeMusic(music, clSoundManager::cMUSIC_CROSS_FADE_SECONDS);
    }
}
