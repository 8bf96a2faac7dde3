#pragma once

namespace content {

/// Registers "Managers/SoundManager": the sound manager, its sound buffer and its source pool.
void RegisterSoundTemplates();

}  // namespace content
