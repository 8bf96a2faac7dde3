#pragma once
// Recycles the clouds along the flight axis: a child cloud that falls more
// than `behind` units behind the camera moves forward by the belt's length,
// so there are always clouds ahead for the craft to fly towards.

#include "platform/Component.h"

class CloudBelt : public zx::Component {
public:
    float beltLength = 600.0f;
    float behind = 40.0f;

    void LateUpdate() override;
};
