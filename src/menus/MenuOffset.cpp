#include "menus/MenuOffset.h"

#include "menus/MenuView.h"
#include "platform/Transform.h"

void MenuOffset::Start() {
    if (MenuView::isIphoneX) {
        // The offset is given for the tall-screen rules' view; the menu view keeps its
        // width, so it moves as far on the screen by the design scale.
        transform().Translate(iPhoneX * MenuView::DesignScale(), true);
    }
}
