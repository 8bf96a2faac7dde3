#pragma once
// What a watched replay shows over the game: a "REPLAY" tag with what plays
// ("YOUR BEST RUN") and a LEAVE button, just under the top panel on the right.
// The game below plays the record's input; this reads the watching player's
// own (ReplayDeck::watcherInput): a tap on the tag (its LEAVE button, or
// anywhere on it: a phone's finger is wide), or Escape, goes back to where they were. A replay that
// parts from its record says so and leaves by itself.

#include <string>

#include "platform/Component.h"
#include "platform/Gui.h"

class ReplayOverlay : public zx::Component {
public:
    static constexpr float kSecondsBeforeLeavingADifferentReplay = 3.0f;
    /// Where the tag and its button lie (virtual pixels, top left origin).
    static zx::GuiRect TagRect();
    static zx::GuiRect LeaveRect();

    std::string title = "REPLAY";  ///< what plays, under the tag

    void Update() override;
    void OnGUI() override;

private:
    bool pressedOnLeave_ = false;
    float differentFor_ = 0.0f;
};
