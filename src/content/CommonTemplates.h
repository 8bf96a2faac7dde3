#pragma once
// Templates shared by the menus, the popups and the run.

namespace content {

/// The dimming overlay behind popups and sub-menus (FadeShadow with its fader).
inline constexpr const char* cPREFAB_SUB_MENU_SHADOW = "Menus/SubMenuShadow";
/// The floating "new best" message (TextParticle with its fader).
inline constexpr const char* cPREFAB_TEXT_PARTICLE_NEW_BEST = "Particles/TextParticleNewBest";

void RegisterCommonTemplates();

}  // namespace content
