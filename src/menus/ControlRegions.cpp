/*
 * Turns keyboard, mouse or touch input into per-frame answers about two screen-region controls.
 * The constructor picks the input source and lays out the regions. The down and up queries share
 * one edge test, while the held query has its own and can also report where the pointer is. All
 * three answer false while the object is disabled, which is how it starts.
 */
#include "menus/ControlRegions.h"

#include "platform/Screen.h"

ControlRegions::ControlRegions() {
    type = zx::Input::IsDesktopDevice() ? ControlType::Mouse : ControlType::Touch;
    // The lower region takes the bottom 1/1.2 of the screen: a height of 1200 gives 1000. The size
    // is read once, so a later screen change is not followed.
    region.down = {0.0f, 0.0f, static_cast<float>(zx::Screen::width()),
                   static_cast<float>(zx::Screen::height()) / 1.2f};
    // An empty rectangle contains no point, so mouse and touch cannot hit the upper region until
    // it is given a size.
    region.up = {};
    enabled = false;
}

const ControlRegions::Rect* ControlRegions::RegionOf(int32_t id) const {
    switch (static_cast<ControlButton>(id)) {
        case ControlButton::RegionDown:
            return &region.down;
        case ControlButton::RegionUp:
            return &region.up;
        default:
            return nullptr;
    }
}

std::optional<zx::Key> ControlRegions::KeyOf(int32_t id) const {
    // Ids outside the table give no key, and neither does id 0, whose entry is empty.
    if (id < 0 || id >= static_cast<int32_t>(kControlKeycode.size())) {
        return std::nullopt;
    }
    return kControlKeycode[static_cast<size_t>(id)];
}

// A press of the control begins (`begins`) or ends this frame.
bool ControlRegions::IsControlEdge(int32_t id, bool begins) const {
    if (!enabled) {
        return false;
    }
    // May be null for an unknown id. The keyboard branch ignores it and relies on KeyOf instead.
    const Rect* region = RegionOf(id);
    switch (type) {
        case ControlType::Keyboard: {
            const auto key = KeyOf(id);
            return key && (begins ? zx::Input::GetKeyDown(*key) : zx::Input::GetKeyUp(*key));
        }
        case ControlType::Mouse:
            return region != nullptr &&
                   (begins ? zx::Input::GetMouseButtonDown(0) : zx::Input::GetMouseButtonUp(0)) &&
                   region->Contains(zx::Input::mousePosition());
        case ControlType::Touch: {
            if (region == nullptr) {
                return false;
            }
            const zx::TouchPhase edge = begins ? zx::TouchPhase::Began : zx::TouchPhase::Ended;
            for (int i = 0; i < zx::Input::touchCount(); ++i) {
                const zx::Touch t = zx::Input::GetTouch(i);
                // The release must also lie inside the region, so a finger that slides out before
                // lifting gives no up edge.
                if (t.phase == edge && region->Contains(t.position)) {
                    return true;
                }
            }
            return false;
        }
        case ControlType::Null:
            return false;
    }
    return false;
}

bool ControlRegions::IsControlDown(int32_t id) const {
    return IsControlEdge(id, true);
}

bool ControlRegions::IsControlPress(int32_t id, glm::vec2& position) const {
    if (!enabled) {
        return false;
    }
    const Rect* region = RegionOf(id);
    switch (type) {
        case ControlType::Keyboard: {
            const auto key = KeyOf(id);
            // A held key leaves `position` as the caller passed it; only a mouse or touch hit
            // writes it.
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
                // The phase is not looked at, so the first listed finger inside the region counts,
                // whether it moves or rests.
                if (region->Contains(t.position)) {
                    position = static_cast<ControlButton>(id) == ControlButton::RegionDown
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

bool ControlRegions::IsControlUp(int32_t id) const {
    return IsControlEdge(id, false);
}
