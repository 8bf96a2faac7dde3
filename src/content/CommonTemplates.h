#pragma once
// Templates shared by the menus, the popups and the run.

#include <glm/vec4.hpp>

namespace zx {
class SceneObject;
}

namespace content {

/// The dimming overlay behind popups and sub-menus (FadeShadow with its fader).
inline constexpr const char* kPrefabSubMenuShadow = "Menus/SubMenuShadow";
/// The floating "new best" message (TextParticle with its fader).
inline constexpr const char* kPrefabTextParticleNewBest = "Particles/TextParticleNewBest";

/// A floating message ("FULL", "NEW BEST"): a text on the interface's layer with
/// a dark rim that reads over any ground or sky, its fader and its TextParticle.
zx::SceneObject* BuildFloatingText(const char* name, const char* text, glm::vec4 color,
                                   int fontSize);

void RegisterCommonTemplates();

}  // namespace content
