#pragma once
// The scene data of the game: every template, the boot scene, layouts,
// colours, models and cache sizes live under src/content/.

#include <string_view>

namespace content {

/// Registers every template of the game with the template registry.
void RegisterTemplates();
/// The run template "Game/Engine" and the ground object templates "Game/Objects/...".
void RegisterRunTemplates();
/// Creates the boot scene (the first objects of a cold start).
void BuildBootScene();
/// Creates the renderer's test scene: a lit model, sprites, text and particles.
void BuildTestScene();
/// The run's interface on its own ("idle:0".."idle:3", "meter", "run", "tutorial");
/// false for another name.
bool BuildInterfaceGallery(std::string_view what);

}  // namespace content
