#include "popups/clPopupDebugFeatures.h"

#include "util/clLocStrings.h"

void clPopupDebugFeatures::Update() {
    clPopupOk::Update();
    SetText(txtLanguage, clLocStrings::Get(clLocStrings::cLST_COUNTRY));
}
