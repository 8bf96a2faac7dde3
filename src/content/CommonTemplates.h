#pragma once
// Templates shared by the menus, the popups and the run.

namespace content {

/// The dimming overlay behind popups and sub-menus (FadeShadow with its fader).
inline constexpr const char* kPrefabSubMenuShadow = "Menus/SubMenuShadow";
/// The floating "new best" message (TextParticle with its fader).
inline constexpr const char* kPrefabTextParticleNewBest = "Particles/TextParticleNewBest";

void RegisterCommonTemplates();

}  // namespace content
