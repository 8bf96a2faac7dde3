/*
 * Runs the main menu. Start loads the idle manager's data, fills two statistics from the profile,
 * brings the map level up to date and starts the intro sound and music. Presses arrive as
 * notifications through GetMessageTable: play goes to the game manager, settings to the menu
 * manager, and sound to ToggleAudio. The options menu uses SoundOn and ToggleAudio as well, so
 * both screens work on the same sound state.
 */
#include "menus/clSubMain.h"

#include "core/clGameDefs.h"
#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clIdleManager.h"
#include "menus/clMenuManager.h"
#include "menus/clSubMap.h"
#include "platform/Log.h"
#include "profile/clProfileManager.h"
#include "sound/clSoundManager.h"
#include "util/clAuxFunctions.h"

namespace {
constexpr NotificationName kPlay = Ntf::NTF_BTN_PLAY;
constexpr NotificationName kSound = Ntf::NTF_BTN_SOUND;
constexpr NotificationName kSettings = Ntf::NTF_BTN_SETTINGS;
}  // namespace

bool clSubMain::SoundOn() {
    clSoundManager* sound = clGameRefs::pSoundManager.get();
    // A missing sound manager counts as sound on, which decides the icon in both menus.
    return sound == nullptr || sound->mGetSoundCapabilities();
}

void clSubMain::ToggleAudio() {
    clSoundManager* sound = clGameRefs::pSoundManager.get();
    if (sound == nullptr) {
        return;
    }
    // Each flag is flipped from its own current value; the two move together as long as they start
    // out equal.
    sound->mSetSoundCapabilities(!sound->mGetSoundCapabilities(), true);
    sound->mSetMusicCapabilities(!sound->mGetMusicCapabilities(), true);
    // Read after the flip: the click is played only when sound has just come on, and turning it
    // off stops what is playing.
    if (sound->mGetSoundCapabilities()) {
        sound->mPlaySound(clGameDefs::cSOUND_CLICK_TAP);
    } else {
        sound->mStopSound();
    }
}

void clSubMain::Start() {
    if (clIdleManager* idle = clIdleManager::GetInstance()) {
        idle->LoadData();
    }
    // A missing main pivot is only logged; the spring methods skip null pivots, so the menu still
    // works without it.
    if (!pMainPivot) {
        zx::Log::Line("ERROR: Main Pivot is null");
    }
    RefreshSoundIcon();
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        if (zx::TextMesh* hoarded = txtHoardedCount.get()) {
            hoarded->text = clAuxFunctions::mFormatValue(profile->pData.pStats.hoardedCount);
        }
        if (zx::TextMesh* profit = txtProfitMade.get()) {
            profit->text = clAuxFunctions::mFormatMoney(profile->pData.pStats.profitMade);
        }
    }
    // Takes over the current level with the new-zone flag suppressed, so opening this menu does
    // not announce a zone as newly revealed.
    clSubMap::StaticInit();
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
        sound->mPlaySound(clGameDefs::cSOUND_INTRO);
        // The menu has its own music; a run's reset stops whatever played.
        if (!sound->mIsMusicPlaying()) {
            sound->mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0);
        }
    }
}

void clSubMain::RefreshSoundIcon() {
    if (zx::SpriteRenderer* icon = srSoundIcon.get()) {
        icon->sprite = SoundOn() ? sprSoundOn : sprSoundOff;
    }
}

void clSubMain::SpringInComponents() {
    // Empty references come out as null pointers and are skipped, so a layout may leave any of the
    // three out.
    for (auto* pivot : {pMainPivot.get(), pTopPivot.get(), pTopRightPivot.get()}) {
        if (pivot != nullptr) {
            pivot->SpringToShowingPosition(0.0f);
        }
    }
}

void clSubMain::SpringOutComponents() {
    for (auto* pivot : {pMainPivot.get(), pTopPivot.get(), pTopRightPivot.get()}) {
        if (pivot != nullptr) {
            pivot->SpringToHiddenPosition(0.0f);
        }
    }
}

void clSubMain::RegisterObservers() {
    // The same three names appear in UnRegisterObservers and GetMessageTable; a new button has to
    // be added to all of them.
    for (NotificationName name : {kPlay, kSound, kSettings}) {
        clNotificationCenter::AddObserver(this, name);
    }
}

void clSubMain::UnRegisterObservers() {
    for (NotificationName name : {kPlay, kSound, kSettings}) {
        clNotificationCenter::RemoveObserver(this, name);
    }
}

void clSubMain::NTF_BTN_PLAY(const clNotification& /*n*/) {
    if (clGameManager* flow = clGameRefs::pGameManager.get()) {
        flow->mEventMainMenuBtPlay();
    }
}

void clSubMain::NTF_BTN_SOUND(const clNotification& /*n*/) {
    ToggleAudio();
    // Must follow the toggle, because the icon is chosen from the state that SoundOn reads now.
    RefreshSoundIcon();
}

void clSubMain::NTF_BTN_SETTINGS(const clNotification& /*n*/) {
    if (clMenuManager* menus = clMenuManager::GetInstance()) {
        menus->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
    }
}

const zx::MessageTable* clSubMain::GetMessageTable() const {
    static const zx::MessageTable table =
        MakeNotificationTable<clSubMain>(nullptr, {{kPlay, &clSubMain::NTF_BTN_PLAY},
                                                   {kSound, &clSubMain::NTF_BTN_SOUND},
                                                   {kSettings, &clSubMain::NTF_BTN_SETTINGS}});
    return &table;
}
