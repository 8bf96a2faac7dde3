#include "replay/ReplayOverlay.h"

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "replay/ReplayDeck.h"

namespace {

// The menus' palette, as the GUI's skin holds it, and their danger red.
const glm::vec4 kRed{1.0f, 0.302f, 0.353f, 1.0f};
constexpr int kDepth = -20;  // over the fader's black and every menu

void Panel(const zx::GuiRect& r) {
    const zx::GuiSkin& skin = zx::Gui::Skin();
    zx::Gui::DrawRect({r.x - 2.0f, r.y - 2.0f, r.width + 4.0f, r.height + 4.0f}, skin.edge, kDepth);
    // A little of what lies under it shows through (a message the run pops up there).
    zx::Gui::DrawRect(r, glm::vec4(glm::vec3(skin.button), 0.85f), kDepth);
}

/// The watcher's pointer in GUI pixels (top left origin); false when nothing presses.
bool Pressing(glm::vec2& at) {
    const zx::InputFrame& in = ReplayDeck::watcherInput();
    const float height = static_cast<float>(zx::Screen::height());
    if (!in.touches.empty()) {
        at = {in.touches[0].position.x, height - in.touches[0].position.y};
        return in.touches[0].phase != zx::TouchPhase::Ended &&
               in.touches[0].phase != zx::TouchPhase::Canceled;
    }
    at = {in.mouse.x, height - in.mouse.y};
    return (in.held & 1) != 0;
}

}  // namespace

zx::GuiRect ReplayOverlay::TagRect() {
    const float right = static_cast<float>(zx::Screen::width()) - 12.0f;
    return {right - 340.0f, 132.0f, 340.0f, 64.0f};
}

zx::GuiRect ReplayOverlay::LeaveRect() {
    const zx::GuiRect tag = TagRect();
    return {tag.x + tag.width - 138.0f, tag.y + 8.0f, 130.0f, 48.0f};
}

void ReplayOverlay::Update() {
    GameFlow* flow = GameRegistry::gameManager.get();
    if (flow == nullptr) {
        return;
    }
    const ReplayDeck::Verdict& verdict = ReplayDeck::verdict();
    if (verdict.done && !verdict.same) {
        differentFor_ += zx::Time::unscaledDeltaTime;
        if (differentFor_ >= kSecondsBeforeLeavingADifferentReplay) {
            flow->LeaveReplay();
        }
    }
    const zx::InputFrame& in = ReplayDeck::watcherInput();
    if ((in.keyDown & (1 << static_cast<int>(zx::Key::Escape))) != 0) {
        flow->LeaveReplay();
        return;
    }
    glm::vec2 at;
    const bool pressing = Pressing(at);
    // The whole tag answers: LEAVE is small on a phone, and the tag does nothing else.
    const bool over = TagRect().Contains(at);
    if (pressing && !pressedOnLeave_) {
        pressedOnLeave_ = over;
    } else if (!pressing && pressedOnLeave_) {
        pressedOnLeave_ = false;
        if (over) {
            flow->LeaveReplay();
        }
    }
}

void ReplayOverlay::OnGUI() {
    const zx::GuiSkin& skin = zx::Gui::Skin();
    const zx::GuiRect tag = TagRect();
    Panel(tag);
    const ReplayDeck::Verdict& verdict = ReplayDeck::verdict();
    const bool differs = verdict.done && !verdict.same;
    zx::Gui::DrawRect({tag.x + 14.0f, tag.y + 15.0f, 12.0f, 12.0f}, differs ? skin.muted : kRed,
                      kDepth);
    zx::Gui::Label({tag.x + 34.0f, tag.y + 9.0f, 180.0f, 24.0f},
                   differs ? "REPLAY DIFFERS" : "REPLAY", 20, differs ? kRed : skin.text,
                   zx::TextAnchor::UpperLeft, kDepth);
    zx::Gui::Label({tag.x + 34.0f, tag.y + 35.0f, 180.0f, 20.0f}, title, 16, skin.muted,
                   zx::TextAnchor::UpperLeft, kDepth);
    const zx::GuiRect leave = LeaveRect();
    zx::Gui::DrawRect(leave, pressedOnLeave_ ? skin.text : skin.selected, kDepth);
    zx::Gui::Label(leave, "LEAVE", 22, skin.selectedText, zx::TextAnchor::MiddleCenter, kDepth);
}
