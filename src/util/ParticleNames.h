#pragma once
// One effect of a self-removing particle object: when it counts as finished,
// and how a looping effect is wound down. Times are scene seconds (Time::time).

#include "platform/ParticleSystem.h"
#include "platform/Ref.h"

class ParticleNames {
public:
    zx::Ref<zx::ParticleSystem> particleSystem;
    bool autoDestruct = false;
    float lifeTime = 0.0f;
    float deathTagTimeStamp = 0.0f;
    bool taggedForDestruction = false;
    bool forceTimeToLive = false;
    bool isDead = false;
    float estimatedAutoDestructLifeTime = 0.0f;  ///< time stamp after which it is over

    void Init();
    /// True while the effect is still alive; switches its emission off when it dies.
    bool Process();
    /// Lets a looping effect run out: no new particles, over once the last ones are.
    /// Only the first kill request counts.
    void KillLoop();
    /// Ends the effect `timeToLive` seconds from now. Only the first kill request counts.
    void KillLoop(float timeToLive);

private:
    float EstimatedEnd() const;
};
