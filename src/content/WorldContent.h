#pragma once
// The world's templates and the daytime backdrop: the road block and the road,
// the ground tile and the ocean, the scrolling field and the cloud belt.

namespace zx {
class Transform;
}

namespace content {

/// Registers "World/RoadBlock", "World/Road", "World/OceanTile", "World/Ocean",
/// "World/Field" and "World/Clouds".
void RegisterWorldTemplates();
/// The sky colour the play camera clears to.
extern const float kSkyColor[4];
/// Creates the field, the ground tile and the clouds under `parent`.
void BuildWorldBackdrop(zx::Transform* parent = nullptr);

}  // namespace content
