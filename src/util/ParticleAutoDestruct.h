#pragma once
// A particle object that removes itself once all of its effects are over.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "util/ParticleNames.h"

class ParticleAutoDestruct : public zx::Component {
public:
    bool autoDestruct = true;
    std::vector<ParticleNames> particles;

    /// Winds every effect down (see ParticleNames).
    void KillLoop();
    void KillLoop(float timeToLive);

    void Awake() override;
    void LateUpdate() override;
};
