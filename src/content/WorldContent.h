#pragma once
// The world's templates and the daytime backdrop: the road block and the road,
// the ground tile and the ocean, the scrolling field and the cloud belt.

namespace zx {
class SceneObject;
class Transform;
}  // namespace zx

namespace content {

/// Registers "World/RoadBlock", "World/Road", "World/OceanTile", "World/Ocean",
/// "World/Field" and "World/Clouds".
void RegisterWorldTemplates();
/// The sky colour the play camera clears to.
extern const float kSkyColor[4];
/// Creates the field, the ground tile and the clouds under `parent`.
void BuildWorldBackdrop(zx::Transform* parent = nullptr);
/// A far sphere of faint stars that only the play camera draws; it starts hidden
/// and the play camera lights it as the craft climbs toward space.
zx::SceneObject* BuildStarField();
/// The play scene's world, built once by the boot scene and kept for the whole
/// process: the backdrop, the (hidden) road whose birth line places the
/// ladder, and the menu drift with its hovering saucer. Returns its root "World".
zx::SceneObject* BuildPlayWorld();

}  // namespace content
