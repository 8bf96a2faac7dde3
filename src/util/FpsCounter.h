#pragma once
// Developer overlay: the smoothed frame time and rate in the upper left.

#include <string>

#include "platform/Component.h"

class FpsCounter : public zx::Component {
public:
    float deltaTime = 0.0f;  ///< smoothed frame time, seconds

    /// "{ms} ms ({fps} fps)" for the current smoothed frame time.
    std::string Text() const;

    void Update() override;
    void OnGUI() override;
};
