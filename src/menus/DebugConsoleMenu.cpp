/*
 * Draws the developer console anew on each OnGUI call, at a place that follows the sprung main
 * pivot. Input counts only while the console is listening: the widgets are still drawn after that,
 * but their results are dropped. The back notification and the close toggle both end in Leave,
 * which picks the screen to return to and acts once.
 */
#include "menus/DebugConsoleMenu.h"

#include <algorithm>

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

// Static, so the selection outlives the console and is there again when it is next opened.
int32_t DebugConsoleMenu::metaDataIndexSelector = 0;
bool DebugConsoleMenu::cameraFxState = true;
bool DebugConsoleMenu::backgroundParticlesState = true;
bool DebugConsoleMenu::fogState = true;

namespace {

// The panel in GUI pixels with the pivot at its showing position.
constexpr float kPanelWidth = 600.0f;
constexpr float kPanelTop = 120.0f;
constexpr float kPanelHeight = 700.0f;
constexpr float kInset = 30.0f;
constexpr float kRow = 44.0f;
constexpr float kGap = 10.0f;
constexpr float kLabelRow = 34.0f;
constexpr float kScrollWidth = 400.0f;
constexpr float kScrollHeight = 300.0f;
// Turns the pivot's menu units into GUI pixels.
constexpr float kPixelsPerUnit = 100.0f;
constexpr int kDepth = 0;

}  // namespace

// Centres the panel across the screen: at a width of 1080 its left edge would be (1080 - 600) / 2
// = 240. A notch of 40 pixels would move its top from 120 to 160.
zx::GuiRect DebugConsoleMenu::RestingPanelRect() {
    // Kept to the top edge, below a notch.
    return {(static_cast<float>(zx::Screen::kWidth) - kPanelWidth) * 0.5f,
            kPanelTop + zx::Screen::safeArea().top, kPanelWidth, kPanelHeight};
}

// The resting rectangle shifted by the pivot's local position, so the panel moves with the spring.
// With the pivot 5 units up and no notch, the top is at 120 - 500 = -380; with the pivot at its
// origin the panel rests.
zx::GuiRect DebugConsoleMenu::PanelRect() const {
    zx::GuiRect r = RestingPanelRect();
    if (const MenuPosition* pivot = mainPivot.get()) {
        // Menu units up are GUI pixels down.
        const glm::vec3 p = pivot->transform().localPosition();
        r.x += p.x * kPixelsPerUnit;
        r.y -= p.y * kPixelsPerUnit;
    }
    return r;
}

void DebugConsoleMenu::SpringInComponents() {
    if (mainPivot) {
        mainPivot->SpringToShowingPosition(0.0f);
    }
    // Attached even without a pivot; SpringOutComponents removes it in the same way.
    AttachShadow();
}

void DebugConsoleMenu::SpringOutComponents() {
    if (mainPivot) {
        mainPivot->SpringToHiddenPosition(0.0f);
    }
    RemoveShadow();
}

void DebugConsoleMenu::RegisterObservers() {
    NotificationBus::AddObserver(this, kNtfBack);
    // Changed together with the observer, here and in UnRegisterObservers, so the flag matches the
    // registration.
    listening_ = true;
}

void DebugConsoleMenu::UnRegisterObservers() {
    NotificationBus::RemoveObserver(this, kNtfBack);
    listening_ = false;
}

void DebugConsoleMenu::OnBtnBack() {
    Leave();
}

void DebugConsoleMenu::Leave() {
    if (willExit) {
        return;
    }
    // Set before any request goes out, so a second call, from the back button or the toggle, does
    // nothing.
    willExit = true;
    MenuManager* menus = MenuManager::GetInstance();
    if (menus == nullptr) {
        return;
    }
    // In the main-menu phase an empty screen would leave nothing to press.
    const GameFlow* flow = GameRegistry::gameManager.get();
    if (flow != nullptr && flow->prgCtrl == GameFlow::PrgCtrl::MainMenu) {
        menus->RequestMenuIndex(MenuManager::kSubIdxMainMenu);
        return;
    }
    // Outside the main menu there is a run behind the console: its idle interface is shown again
    // before the menus are cleared.
    ShowRunIdleInterface();
    menus->RequestClearMenu();
}

void DebugConsoleMenu::OnGUI() {
    zx::Gui::SetDepth(kDepth);
    // A console on its way out, however it was sent, still shows but no longer acts.
    const bool acting = IsListening();
    zx::Gui::SetEnabled(acting);
    const zx::GuiRect panel = PanelRect();
    zx::Gui::Box(panel, "DEVELOPER CONSOLE");
    const float x = panel.x + kInset;
    const float width = panel.width - 2.0f * kInset;
    float y = panel.y + 64.0f;

    const bool close =
        zx::Gui::Toggle({x, y, width, kRow}, toggleCloseOnCommand, "Close on Command");
    // The widget's answer is stored only while acting; a console on its way out keeps its last
    // settings.
    if (acting) {
        toggleCloseOnCommand = close;
    }
    y += kRow + kGap;
    const int page = zx::Gui::Toolbar({x, y, width, kRow + 4.0f}, toolbarInt, toolbarStrings);
    if (acting) {
        toolbarInt = page;
    }
    // The rows add up from the panel's top: 64 + 54 + 68, so either page starts 186 pixels down.
    y += kRow + 4.0f + 2.0f * kGap;
    if (toolbarInt == kPageDefault) {
        DrawDefaultPage(x, y, width);
    } else {
        DrawMetaDataPage(x, y, width);
    }
    // The enabled state belongs to the GUI, not to this console, so it is put back for whatever
    // draws next.
    zx::Gui::SetEnabled(true);

    // Comes last, so the frame is drawn in full before the console starts to leave.
    if (toggleCloseOnCommand && acting) {
        Leave();
    }
}

void DebugConsoleMenu::DrawDefaultPage(float x, float y, float width) {
    zx::Gui::Text({x, y, width, kLabelRow}, "FX");
    y += kLabelRow;
    struct Switch {
        const char* label;
        const char* logLine;
        bool state;
    };
    const Switch switches[] = {
        {"Camera FX: ", "Camera FX", cameraFxState},
        {"Background Particles: ", "Background Particles", backgroundParticlesState},
        {"Fog: ", "Fog", fogState}};
    for (const Switch& s : switches) {
        if (zx::Gui::Button({x, y, width, kRow}, std::string(s.label) + StateText(s.state))) {
            zx::Log::Line(s.logLine);
        }
        y += kRow + kGap;
    }
    y += kGap;
    zx::Gui::Text({x, y, width, kLabelRow}, "SECTION B");
    y += kLabelRow;
    // Three buttons with two gaps fill the row: at a width of 540 each is (540 - 20) / 3, about
    // 173 pixels.
    const float third = (width - 2.0f * kGap) / 3.0f;
    const char* functions[] = {"Function 1", "Function 2", "Function 3"};
    for (int k = 0; k < 3; ++k) {
        if (zx::Gui::Button({x + (third + kGap) * static_cast<float>(k), y, third, kRow},
                            functions[k])) {
            zx::Log::Line(functions[k]);
        }
    }
    y += kRow + 3.0f * kGap;
    if (zx::Gui::Button({x, y, width, kRow}, "DELETE PROFILES")) {
        zx::Log::Line("DELETE PROFILES");
    }
}

void DebugConsoleMenu::DrawMetaDataPage(float x, float y, float width) {
    zx::Gui::Text({x, y, width, kLabelRow}, "Select Meta data:");
    y += kLabelRow;
    const float viewX = x + (width - kScrollWidth) * 0.5f;
    const float cellWidth = kScrollWidth - 20.0f;
    // Rounds up, so a part-filled row still counts: 7 names in 3 columns would give (7 + 2) / 3 =
    // 3 rows.
    const int rows =
        static_cast<int>((metaDataStrings.size() + kMetadataColumns - 1) / kMetadataColumns);
    // Three rows come to 3 * 50 + 14 = 164 pixels. Six come to 314, more than the 300 of the view,
    // and have to scroll.
    const float contentHeight = static_cast<float>(rows) * (kRow + 6.0f) + 14.0f;
    const glm::vec2 scroll = zx::Gui::BeginScrollView({viewX, y, kScrollWidth, kScrollHeight},
                                                      metadataSelectScrollPosition,
                                                      {0.0f, 0.0f, cellWidth, contentHeight});
    // Placed relative to the scrolled content, not the screen, hence the small fixed offsets.
    const int chosen =
        zx::Gui::SelectionGrid({10.0f, 10.0f, cellWidth - 10.0f, contentHeight},
                               metaDataIndexSelector, metaDataStrings, kMetadataColumns, kRow);
    zx::Gui::EndScrollView();
    if (IsListening()) {
        metadataSelectScrollPosition = scroll;
        metaDataIndexSelector = chosen;
    }
    y += kScrollHeight + kGap;
    std::string current;
    // An empty list has to be kept out: last would be -1, and std::clamp needs its lower bound to
    // be no greater than its upper.
    if (!metaDataStrings.empty()) {
        const int32_t last = static_cast<int32_t>(metaDataStrings.size()) - 1;
        // The static index may lie outside this list; with 5 names an index of 7 gives the last
        // one, 4.
        current = metaDataStrings[static_cast<size_t>(std::clamp(metaDataIndexSelector, 0, last))];
    }
    zx::Gui::Text({x, y, width, kLabelRow}, "Meta data Operations");
    y += kLabelRow;
    if (zx::Gui::Button({x, y, width, kRow}, "Execute Option")) {
        zx::Log::Line("Meta data option : " + current);
    }
    y += kRow + kGap;
    zx::Gui::Text({x, y, width, kLabelRow}, "Current Meta data: " + current);
}

const zx::MessageTable* DebugConsoleMenu::GetMessageTable() const {
    using S = DebugConsoleMenu;
    // Built on the first call and shared by all consoles, so the returned pointer stays valid. It
    // must have an entry for the notification that RegisterObservers signs up for.
    static const zx::MessageTable table =
        MakeNotificationTable<S>(nullptr, {{kNtfBack, &S::OnBtnBack}});
    return &table;
}
