#pragma once
// Screen regions read as two control buttons (a lower "down" region that
// covers most of the screen and an upper "up" region), by keyboard, mouse or
// touch. A plain object, not a component.

#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/Input.h"

class ControlRegions {
public:
    enum class ControlType : int32_t { Null = 0, Keyboard = 1, Mouse = 2, Touch = 3 };
    enum class ControlButton : int32_t { Null = 0, RegionDown = 1, RegionUp = 2 };
    enum class ControlState : int32_t { Null = 0, Down = 1, Press = 2, Up = 3 };

    /// A screen rectangle in virtual pixels, origin at the bottom left.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        bool Contains(const glm::vec2& p) const {
            return width > 0.0f && height > 0.0f && p.x >= x && p.x < x + width && p.y >= y &&
                   p.y < y + height;
        }
    };
    struct ControlRegion {
        Rect down;
        Rect up;
    };

    /// The key of each control id: none, left arrow, right arrow.
    static constexpr std::array<std::optional<zx::Key>, 3> kControlKeycode{
        std::nullopt, zx::Key::Left, zx::Key::Right};

    ControlType type = ControlType::Null;
    ControlRegion region;
    bool enabled = false;

    ControlRegions();

    void Enabled(bool aEnabled) { enabled = aEnabled; }
    /// The control went down this frame.
    bool IsControlDown(int32_t id) const;
    /// The control is held; `position` is the pointer or finger that holds it.
    bool IsControlPress(int32_t id, glm::vec2& position) const;
    /// The control was let go this frame inside its region.
    bool IsControlUp(int32_t id) const;

private:
    const Rect* RegionOf(int32_t id) const;
    std::optional<zx::Key> KeyOf(int32_t id) const;
    bool IsControlEdge(int32_t id, bool begins) const;
};
