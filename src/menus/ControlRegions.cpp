#include "menus/ControlRegions.h"

#include "platform/Screen.h"

ControlRegions::ControlRegions() {
    pType = zx::Input::IsDesktopDevice() ? ControlType::Mouse : ControlType::Touch;
    pRegion.pDown = {0.0f, 0.0f, static_cast<float>(zx::Screen::width()),
                     static_cast<float>(zx::Screen::height()) / 1.2f};
    pRegion.pUp = {};
    pEnabled = false;
}

const ControlRegions::Rect* ControlRegions::RegionOf(int32_t aID) const {
    switch (static_cast<ControlButton>(aID)) {
        case ControlButton::RegionDown:
            return &pRegion.pDown;
        case ControlButton::RegionUp:
            return &pRegion.pUp;
        default:
            return nullptr;
    }
}

std::optional<zx::Key> ControlRegions::KeyOf(int32_t aID) const {
    if (aID < 0 || aID >= static_cast<int32_t>(kControlKeycode.size())) {
        return std::nullopt;
    }
    return kControlKeycode[static_cast<size_t>(aID)];
}

bool ControlRegions::IsControlDown(int32_t aID) const {
    if (!pEnabled) {
        return false;
    }
    const Rect* region = RegionOf(aID);
    switch (pType) {
        case ControlType::Keyboard: {
            const auto key = KeyOf(aID);
            return key && zx::Input::GetKeyDown(*key);
        }
        case ControlType::Mouse:
            return region != nullptr && zx::Input::GetMouseButtonDown(0) &&
                   region->Contains(zx::Input::mousePosition());
        case ControlType::Touch:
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
        case ControlType::Null:
            return false;
    }
    return false;
}

bool ControlRegions::IsControlPress(int32_t aID, glm::vec2& position) const {
    if (!pEnabled) {
        return false;
    }
    const Rect* region = RegionOf(aID);
    switch (pType) {
        case ControlType::Keyboard: {
            const auto key = KeyOf(aID);
            return key && zx::Input::GetKey(*key);
        }
        case ControlType::Mouse:
            if (region != nullptr && zx::Input::GetMouseButton(0) &&
                region->Contains(zx::Input::mousePosition())) {
                position = zx::Input::mousePosition();
                return true;
            }
            return false;
        case ControlType::Touch:
            if (region == nullptr) {
                return false;
            }
            for (int i = 0; i < zx::Input::touchCount(); ++i) {
                const zx::Touch t = zx::Input::GetTouch(i);
                if (region->Contains(t.position)) {
                    position = static_cast<ControlButton>(aID) == ControlButton::RegionDown
                                   ? t.position
                                   : zx::Input::mousePosition();
                    return true;
                }
            }
            return false;
        case ControlType::Null:
            return false;
    }
    return false;
}

bool ControlRegions::IsControlUp(int32_t aID) const {
    if (!pEnabled) {
        return false;
    }
    const Rect* region = RegionOf(aID);
    switch (pType) {
        case ControlType::Keyboard: {
            const auto key = KeyOf(aID);
            return key && zx::Input::GetKeyUp(*key);
        }
        case ControlType::Mouse:
            return region != nullptr && zx::Input::GetMouseButtonUp(0) &&
                   region->Contains(zx::Input::mousePosition());
        case ControlType::Touch:
            if (region == nullptr) {
                return false;
            }
            for (int i = 0; i < zx::Input::touchCount(); ++i) {
                const zx::Touch t = zx::Input::GetTouch(i);
                if (t.phase == zx::TouchPhase::Ended && region->Contains(t.position)) {
                    return true;
                }
            }
            return false;
        case ControlType::Null:
            return false;
    }
    return false;
}
