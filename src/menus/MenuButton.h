#pragma once
// A press button for in-run controls: its owner calls Input() every frame and
// hears the result through three callbacks (down, up, any accepted change).
// Needs a 2D collider on its object; touches are tested with the menu camera.

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class MenuButton : public zx::Component {
public:
    enum class ControlType : int32_t { Null = 0, Mouse = 1, Touch = 2 };
    enum class ControlState : int32_t { Null = 0, Down = 1, Up = 2 };
    struct Control {
        ControlType type = ControlType::Null;
        ControlState state = ControlState::Null;
    };

    static constexpr glm::vec3 kButtonNormalStateScale{1.0f, 1.0f, 1.0f};
    static constexpr glm::vec3 kButtonPressStateScale{1.1f, 1.1f, 1.0f};

    bool switchedOn = true;
    zx::Transform* ownTransform = nullptr;
    Control control;
    zx::Ref<zx::Camera> camera;
    std::function<void()> OnEventDown;
    std::function<void()> OnEventUp;
    std::function<void(ControlState)> OnEvent;

    void Enabled(bool enabled) { switchedOn = enabled; }
    /// True when the point query at the screen point answers with this button's collider.
    bool PointInArea(const glm::vec2& screenPoint) const;
    /// Reads this frame's touches or mouse; only while enabled and a game is running.
    void Input();
    /// Up is taken only from Down, Down only from another state; Null always.
    void SetInputControl(ControlState state);

    void Awake() override;
    void Start() override;
};
