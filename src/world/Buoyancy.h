#pragma once
// Makes floating scenery rock about z and bob up and down with a cosine ease,
// only while the main camera is near: it waits until the object is within
// camActivationRangeZ ahead of the camera, then draws its swing afresh.

#include "platform/Component.h"

class Buoyancy : public zx::Component {
public:
    bool axisTiltZ = false;
    float axisTiltRangeZ = 2.0f;  ///< degrees
    float axisTiltRandZ = 0.2f;
    bool dip = false;
    float dipRange = 0.3f;  ///< units
    float dipRangeRand = 0.1f;
    float interpTime = 1.0f;  ///< seconds for one swing
    float interpRandRange = 0.5f;
    bool useCamRange = true;
    float camActivationRangeZ = 100.0f;

    float finalTiltRangeZ = 0.0f;
    float finalDipRange = 0.0f;
    float finalInterpTime = 1.0f;
    float elapsedTime = 0.0f;
    float dir = 1.0f;
    float t = 0.0f;
    float origRotZ = 0.0f;
    float origPosY = 0.0f;
    bool getNewValues = true;

    void Start() override;
    void Update() override;

private:
    void DrawValues();
    void TakeRestPose();
};
