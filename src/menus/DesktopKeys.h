#pragma once
// The desktop's keys for the menus. Escape is the back button of the screen on
// show (options, shop, map, developer console: it posts what their BACK button
// posts); where a screen has no back button it asks before quitting, with a
// CANCEL / QUIT popup that a second Escape also closes. Quitting saves as
// closing the window does (the game is told it goes to the background) and
// then ends the frame loop.
//
// While the question is open the game stands still (time scale 0, the run
// paused), so a finger held during a flight abducts nothing; it goes on when
// the question closes. The question says what quitting does to the run: a
// run already scored (and money offered for the time away) is collected
// before the game quits, a run still in the air loses its hoard. While the
// profile cannot be saved, the question says that instead.
//
// Escape does nothing while a menu transition is under way. The launch meter
// reads Space and Enter itself (LaunchMeter).
//
// A phone's back button (a browser's back gesture) is Escape too. Where the game
// may not end itself (a browser, whose tab the browser closes: `quitOffered` is
// false) nothing asks to quit: the back button on the main menu leaves (`leave`,
// the page going back in the browser's history), and elsewhere, mid-run among them,
// the back button and Escape only do what a BACK button would.

#include <cstdint>
#include <functional>

#include "core/Notification.h"
#include "platform/Component.h"

class DesktopKeys : public zx::Component {
public:
    static constexpr NotificationName kNtfQuitResult = Ntf::NTF_QUIT_CONFIRM_RESULT;
    static constexpr const char* kQuitCaption = "QUIT";
    static constexpr const char* kQuitMessage = "Leave Zantorix?\nYour progress is saved.";
    /// The question during a flight whose hoard is worth something; the amount follows.
    static constexpr const char* kQuitMessageHoardLost = "Leave Zantorix?\nThis run's hoard of ";
    static constexpr const char* kQuitMessageHoardLostEnd = "K is lost.";
    /// The same question while the profile cannot be saved: no false comfort.
    static constexpr const char* kQuitMessageUnsaved =
        "Leave Zantorix?\nYour progress could not be saved.";
    static constexpr const char* kCancelButton = "CANCEL";  ///< button A
    static constexpr const char* kQuitButton = "QUIT";      ///< button B

    /// Whether the game may end itself (false in a browser).
    static bool quitOffered;
    /// Where quitting is not offered: what the back button does on the main menu.
    static std::function<void()> leave;

    /// The open quit confirmation; -1 when none is open.
    int32_t quitPopupID = -1;

    /// What Escape (or, with `back`, the back button) does now, as the Update would do it.
    void Escape(bool back = false);
    /// Saves as going to the background does and asks the frame loop to stop.
    static void QuitGame();
    /// The question's message for the game's phase now (see above).
    static std::string QuitMessage();

    void OnQuitConfirmResult(const Notification& n);
    const zx::MessageTable* GetMessageTable() const override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// True while the quit popup is still on screen.
    bool QuitPopupOpen() const;
    /// Stops the game's clock and the run while the question is open; Resume undoes it.
    void PauseForQuestion();
    void Resume();
    bool observing_ = false;
    bool pausedForQuestion_ = false;
    float timeScaleBefore_ = 1.0f;
    bool runPausedBefore_ = false;
};
