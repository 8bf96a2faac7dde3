#pragma once
// Keeps the repeating field under the camera: the field jumps along z in
// whole pattern lengths, so its stripes stay put in the world and visibly
// stream past the craft, while the field never runs out ahead.

#include "platform/Component.h"

class GroundScroller : public zx::Component {
public:
    float patternLength = 80.0f;

    /// The field's z for a camera at `cameraZ`: the pattern step at or below it.
    static float SnappedZ(float cameraZ, float patternLength);

    void LateUpdate() override;
};
