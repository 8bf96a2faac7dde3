/*
 * Shifts its object once, at start, when clMenuCamera::isIphoneX is set.
 */
#include "menus/clMenuOffsetComponent.h"

#include "menus/clMenuCamera.h"
#include "platform/Transform.h"

void clMenuOffsetComponent::Start() {
    if (clMenuCamera::isIphoneX) {
        transform().Translate(iPhoneX, true);
    }
}
