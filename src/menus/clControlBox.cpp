/*
 * Answers whether a numbered control went down, is held or was released, whatever the input
 * device. Each query first checks pEnabled, then branches on pType: the keyboard goes through
 * KeyOf, while mouse and touch test the screen rectangle from RegionOf. The constructor leaves the
 * box disabled, so the queries return false until pEnabled is set.
 */
#include "menus/clControlBox.h"

#include "platform/Screen.h"

clControlBox::clControlBox() {
    pType = zx::Input::IsDesktopDevice() ? enControlType::Mouse : enControlType::Touch;
    // The height is divided by 1.2, so a screen 1200 high gives 1000 and a sixth of it stays
    // outside the region. The size is read once, at construction.
    pRegion.pDown = {0.0f, 0.0f, static_cast<float>(zx::Screen::width()),
                     static_cast<float>(zx::Screen::height()) / 1.2f};
    pRegion.pUp = {};
    pEnabled = false;
}

// The pointer leads into this object and must not outlive it. An id without a region gives
// nullptr, which the mouse and touch branches treat as no input.
const clControlBox::stRect* clControlBox::RegionOf(int32_t aID) const {
    switch (static_cast<enControlButton>(aID)) {
        case enControlButton::RegionDown:
            return &pRegion.pDown;
        case enControlButton::RegionUp:
            return &pRegion.pUp;
        default:
            return nullptr;
    }
}

// The id is a direct index into cCONTROL_KEYCODE; anything outside the table gives nullopt, which
// the queries turn into false.
std::optional<zx::Key> clControlBox::KeyOf(int32_t aID) const {
    if (aID < 0 || aID >= static_cast<int32_t>(cCONTROL_KEYCODE.size())) {
        return std::nullopt;
    }
    return cCONTROL_KEYCODE[static_cast<size_t>(aID)];
}

bool clControlBox::mIsControlDown(int32_t aID) const {
    if (!pEnabled) {
        return false;
    }
    const stRect* region = RegionOf(aID);
    switch (pType) {
        case enControlType::Keyboard: {
            const auto key = KeyOf(aID);
            return key && zx::Input::GetKeyDown(*key);
        }
        case enControlType::Mouse:
            return region != nullptr && zx::Input::GetMouseButtonDown(0) &&
                   region->Contains(zx::Input::mousePosition());
        case enControlType::Touch:
            if (region == nullptr) {
                return false;
            }
            for (int i = 0; i < zx::Input::touchCount(); ++i) {
                const zx::Touch t = zx::Input::GetTouch(i);
                if (t.phase == zx::TouchPhase::Began && region->Contains(t.position)) {
                    return true;
                }
            }
            return false;
        case enControlType::Null:
            return false;
    }
    return false;
}

// Writes position only when the mouse or a touch hits the region. A held key returns true and
// leaves it untouched, so the caller should set it beforehand.
bool clControlBox::mIsControlPress(int32_t aID, glm::vec2& position) const {
    if (!pEnabled) {
        return false;
    }
    const stRect* region = RegionOf(aID);
    switch (pType) {
        case enControlType::Keyboard: {
            const auto key = KeyOf(aID);
            return key && zx::Input::GetKey(*key);
        }
        case enControlType::Mouse:
            if (region != nullptr && zx::Input::GetMouseButton(0) &&
                region->Contains(zx::Input::mousePosition())) {
                position = zx::Input::mousePosition();
                return true;
            }
            return false;
        case enControlType::Touch:
            if (region == nullptr) {
                return false;
            }
            // The first touch inside the region wins, whatever its phase.
            for (int i = 0; i < zx::Input::touchCount(); ++i) {
                const zx::Touch t = zx::Input::GetTouch(i);
                if (region->Contains(t.position)) {
                    position = static_cast<enControlButton>(aID) == enControlButton::RegionDown
                                   ? t.position
                                   : zx::Input::mousePosition();
                    return true;
                }
            }
            return false;
        case enControlType::Null:
            return false;
    }
    return false;
}

bool clControlBox::mIsControlUp(int32_t aID) const {
    if (!pEnabled) {
        return false;
    }
    const stRect* region = RegionOf(aID);
    switch (pType) {
        case enControlType::Keyboard: {
            const auto key = KeyOf(aID);
            return key && zx::Input::GetKeyUp(*key);
        }
        case enControlType::Mouse:
            return region != nullptr && zx::Input::GetMouseButtonUp(0) &&
                   region->Contains(zx::Input::mousePosition());
        case enControlType::Touch:
            if (region == nullptr) {
                return false;
            }
            for (int i = 0; i < zx::Input::touchCount(); ++i) {
                const zx::Touch t = zx::Input::GetTouch(i);
                // A finger lifted outside the region, or a cancelled touch, reports no release, so
                // a caller cannot count on one Up for each Down.
                if (t.phase == zx::TouchPhase::Ended && region->Contains(t.position)) {
                    return true;
                }
            }
            return false;
        case enControlType::Null:
            return false;
    }
    return false;
}
