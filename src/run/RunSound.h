#pragma once
// The run's one way to the sound manager and the buffered effects, so a run
// without sound (tests, a boot without audio) simply stays silent.

#include <cstdint>

namespace runsound {

/// Effect `idx` (a cSOUND_ number) at full effect volume, now.
void Play(int32_t idx);
/// Effect `idx` at full effect volume and `pitch`, now (the manager's loop-and-pitch form).
void PlayPitched(int32_t idx, float pitch);
/// Buffered effect `sfxID` at `pitch`.
void Sfx(int32_t sfxID, float pitch);

}  // namespace runsound
