#pragma once
// The developer console: a sub-menu drawn with the immediate-mode GUI over a
// dimming overlay, reached from the hidden debug popup of the options. Page
// "Default" holds the effect switches and a few developer functions, page
// "MetaData" a selection of meta data options. Its buttons only log what they
// would do; the BACK button under the panel posts Ntf::NTF_BTN_BACK.
//
// The GUI panel rides on the main pivot, so it slides in and out with it, and
// a collider on the pivot keeps touches off the screens behind the panel.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Notification.h"
#include "menus/Menu.h"
#include "menus/MenuPosition.h"
#include "platform/Gui.h"
#include "platform/Ref.h"

class DebugConsoleMenu : public Menu {
public:
    static constexpr NotificationName kNtfBack = Ntf::NTF_BTN_BACK;
    static constexpr int32_t kPageDefault = 0;
    static constexpr int32_t kPageMetadata = 1;
    static constexpr int32_t kMetadataColumns = 3;

    zx::Ref<MenuPosition> mainPivot;
    int32_t toolbarInt = kPageDefault;  ///< page shown
    std::vector<std::string> toolbarStrings{"Default", "MetaData"};
    /// While on, the console leaves as if BACK had been pressed.
    bool toggleCloseOnCommand = false;
    glm::vec2 metadataSelectScrollPosition{0.0f};
    std::vector<std::string> metaDataStrings{"Option 1", "Option 2", "Option 3", "Option 4",
                                             "Option 5", "Option 6", "Option 7", "Option 8"};

    static int32_t metaDataIndexSelector;
    static bool cameraFxState;
    static bool backgroundParticlesState;
    static bool fogState;

    /// Set once the console leaves; its controls stop answering.
    bool willExit = false;
    /// True while the console is the active sub-menu; its controls answer only then.
    bool IsListening() const { return listening_ && !willExit; }

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    NotificationName BackButtonNotification() const override { return kNtfBack; }

    void OnBtnBack();
    const zx::MessageTable* GetMessageTable() const override;

    void OnGUI() override;

    /// The panel's rectangle in GUI pixels where the pivot stands now.
    zx::GuiRect PanelRect() const;
    /// The panel's rectangle with the pivot at its showing position (0, 0).
    static zx::GuiRect RestingPanelRect();
    /// "True" or "False", as the state buttons show a flag.
    static const char* StateText(bool state) { return state ? "True" : "False"; }

private:
    void DrawDefaultPage(float x, float y, float width);
    void DrawMetaDataPage(float x, float y, float width);
    /// Back to where the console was opened from.
    void Leave();
    bool listening_ = false;
};
