#pragma once
// Messages the player has to read because something went wrong outside the
// game (the saved progress cannot be read, or saving fails). Anything may post
// one; the component on the menu manager's object shows them one at a time as
// a message box with an OK button, from the moment the main menu is first
// ready. Headless runs have no one to tell: there the log line that goes with
// every notice is all, and the notices stay pending.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

class PlayerNotice : public zx::Component {
public:
    struct Notice {
        std::string caption;
        std::string message;
    };

    /// Queues a message box for the player.
    static void Post(const std::string& caption, const std::string& message);
    /// What has been posted and not yet shown, oldest first.
    static const std::vector<Notice>& Pending();
    /// Forgets every pending notice (a new process, a test).
    static void Reset();

    /// The id of the notice on screen, -1 when none is.
    int32_t shownPopupID = -1;

    void Update() override;
};
