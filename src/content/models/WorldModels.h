#pragma once
// The looks of the world: the road block's dressing pieces, the ground tile's
// looks, the scrolling field and the clouds. Every mesh is built once per
// process and keeps its bottom on y = 0.

#include <cstdint>
#include <memory>

#include "platform/Mesh.h"

namespace content::models {

/// The road runs along z; a block is 7.2 long and the carriageway 12 wide.
constexpr float cROAD_BLOCK_LENGTH = 7.2f;
constexpr float cROAD_WIDTH = 12.0f;

constexpr int32_t cROAD_SURFACE_COUNT = 3;  ///< dashed centre line, crossing, patched
constexpr int32_t cROAD_FENCE_COUNT = 3;    ///< picket, rail, hedge
constexpr int32_t cROAD_PROP_COUNT = 5;     ///< lamp, bush, bench, cones, sign
constexpr int32_t cROAD_RUBBLE_COUNT = 4;
std::shared_ptr<zx::Mesh> RoadSurfaceMesh(int32_t i);
std::shared_ptr<zx::Mesh> RoadFenceMesh(int32_t i);
std::shared_ptr<zx::Mesh> RoadPropMesh(int32_t i);
std::shared_ptr<zx::Mesh> RoadRubbleMesh(int32_t i);

/// The ground tile's looks: 0 field rows, 1 desert, 2 snow, 3 grass (the one
/// every reset shows).
constexpr int32_t cGROUND_LOOK_COUNT = 4;
constexpr float cGROUND_TILE_SIZE = 400.0f;
std::shared_ptr<zx::Mesh> GroundLookMesh(int32_t look);

/// The field that follows the camera: it repeats every cFIELD_PATTERN_LENGTH
/// along z and spans x -cFIELD_HALF_WIDTH .. +cFIELD_HALF_WIDTH and z
/// -cFIELD_BEHIND .. +cFIELD_AHEAD around its origin.
constexpr float cFIELD_PATTERN_LENGTH = 80.0f;
constexpr float cFIELD_HALF_WIDTH = 320.0f;
constexpr float cFIELD_BEHIND = 160.0f;
constexpr float cFIELD_AHEAD = 720.0f;
std::shared_ptr<zx::Mesh> FieldMesh();

constexpr int32_t cCLOUD_KIND_COUNT = 3;
std::shared_ptr<zx::Mesh> CloudMesh(int32_t kind);

}  // namespace content::models
