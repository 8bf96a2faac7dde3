#pragma once

namespace content {

/// Registers the effects the game fires by name: "Particles/PAR_" + name.
void RegisterParticleTemplates();

}  // namespace content
