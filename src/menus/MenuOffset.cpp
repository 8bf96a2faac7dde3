/*
 * Shifts its object once, in Start, so MenuView::isIphoneX must be set by then.
 */
#include "menus/MenuOffset.h"

#include "menus/MenuView.h"
#include "platform/Transform.h"

void MenuOffset::Start() {
    if (MenuView::isIphoneX) {
        transform().Translate(iPhoneX, true);
    }
}
