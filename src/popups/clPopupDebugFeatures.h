#pragma once
// The developer's popup of the options menu (type 15): a message with one
// button and a line that shows the current language's code every frame.

#include "popups/clPopupOk.h"

class clPopupDebugFeatures : public clPopupOk {
public:
    zx::Ref<zx::TextMesh> txtLanguage;

    void Update() override;

protected:
    bool HasAllParts() const override { return clPopupOk::HasAllParts() && txtLanguage; }
};
