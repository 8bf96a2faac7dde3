/*
 * Keeps one frame clock for the whole program in static values; Reset repeats the starting values
 * given here, so the two lists must match.
 */
#include "platform/Time.h"

namespace zx {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::fixedDeltaTime = Time::kFixedStep;
float Time::timeScale = 1.0f;
double Time::time = 0.0;
double Time::realtimeSinceStartup = 0.0;
int64_t Time::frameCount = 0;

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = kFixedStep;
    timeScale = 1.0f;
    time = 0.0;
    realtimeSinceStartup = 0.0;
    frameCount = 0;
}

}  // namespace zx
