#pragma once
// The developer's popup of the options menu (type 15): a message with one
// button, a line that shows the current language's code every frame, and the
// way into the developer console: its CONSOLE button closes the popup and asks
// the menu manager for the console's slot.

#include "core/Notification.h"
#include "popups/OkPopup.h"

class DebugFeaturesPopup : public OkPopup {
public:
    static constexpr NotificationName kNtfOpenConsole = Ntf::NTF_DBG_OPEN_CONSOLE;

    zx::Ref<zx::TextMesh> txtLanguage;
    /// Posts kNtfOpenConsole; set in the template.
    zx::Ref<MenuTouch> buttonConsole;

    void OnDbgOpenConsole();
    const zx::MessageTable* GetMessageTable() const override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    bool HasAllParts() const override { return OkPopup::HasAllParts() && txtLanguage; }

private:
    bool observing_ = false;
};
