#pragma once
// The looks of the world: the road block's dressing pieces, the ground tile's
// looks, the scrolling field and the clouds. Every mesh is built once per
// process and keeps its bottom on y = 0.

#include <cstdint>
#include <memory>

#include "platform/Mesh.h"

namespace content::models {

/// The road runs along z; a block is 7.2 long and the carriageway 12 wide.
constexpr float kRoadBlockLength = 7.2f;
constexpr float kRoadWidth = 12.0f;

constexpr int32_t kRoadSurfaceCount = 3;  ///< dashed centre line, crossing, patched
constexpr int32_t kRoadFenceCount = 3;    ///< picket, rail, hedge
constexpr int32_t kRoadPropCount = 5;     ///< lamp, bush, bench, cones, sign
constexpr int32_t kRoadRubbleCount = 4;
std::shared_ptr<zx::Mesh> RoadSurfaceMesh(int32_t i);
std::shared_ptr<zx::Mesh> RoadFenceMesh(int32_t i);
std::shared_ptr<zx::Mesh> RoadPropMesh(int32_t i);
std::shared_ptr<zx::Mesh> RoadRubbleMesh(int32_t i);

/// The ground tile's looks: 0 field rows, 1 desert, 2 snow, 3 grass (the one
/// every reset shows).
constexpr int32_t kGroundLookCount = 4;
constexpr float kGroundTileSize = 400.0f;
std::shared_ptr<zx::Mesh> GroundLookMesh(int32_t look);

/// The field that follows the camera: it repeats every kFieldPatternLength
/// along z and spans x -kFieldHalfWidth .. +kFieldHalfWidth and z
/// -kFieldBehind .. +kFieldAhead around its origin.
constexpr float kFieldPatternLength = 80.0f;
constexpr float kFieldHalfWidth = 320.0f;
constexpr float kFieldBehind = 160.0f;
constexpr float kFieldAhead = 720.0f;
std::shared_ptr<zx::Mesh> FieldMesh();

constexpr int32_t kCloudKindCount = 3;
std::shared_ptr<zx::Mesh> CloudMesh(int32_t kind);

}  // namespace content::models
