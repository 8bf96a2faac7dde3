/*
 * Assembles the world's scenery meshes from coloured boxes, planes, discs, cylinders, cones and
 * spheres. Apart from the field, which has a single look, each public function first clamps its
 * index, then puts it into a cache key and hands Cached a lambda that fills a mesh builder.
 * Because the clamp comes before the key, an index out of range shares the mesh of the nearest
 * valid one instead of adding an entry. The road pieces take their positions from the same block
 * length and road width, so they line up when placed at one origin. The returned mesh is shared,
 * so a change made to it would show wherever it is used.
 */
#include "content/models/WorldModels.h"

#include <algorithm>
#include <string>

#include "content/models/ModelKit.h"

namespace content::models {
namespace {

using namespace kit;
using B = zx::ModelBuilder;

// Blocks are centred on their origin, so a block covers z -3.6 .. 3.6 and the asphalt x -6 .. 6.
constexpr float kHalfBlock = kRoadBlockLength * 0.5f;
constexpr float kEdge = kRoadWidth * 0.5f;

// Needs a count of at least 1, since std::clamp is undefined when the upper bound is below the
// lower. With a count of 3, index 9 becomes 2 and -1 becomes 0.
int32_t Clamp(int32_t i, int32_t count) {
    return std::clamp(i, 0, count - 1);
}

// Layers are stacked by height so that no two visible tops coincide and flicker: the pale slab
// ends at y 0.1, the asphalt at 0.15 and the paint at 0.17. The slab is 4 wider than the asphalt,
// which leaves a strip of 2 on each side.
void Carriageway(B& b, glm::vec4 asphalt) {
    b.Box(At({0, 0.05f, 0}, {kRoadWidth + 4.0f, 0.1f, kRoadBlockLength}), Hex(0xC9CCD1));
    b.Box(At({0, 0.1f, 0}, {kRoadWidth, 0.1f, kRoadBlockLength}), asphalt);
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * (kEdge - 0.4f), 0.16f, 0}, {0.25f, 0.02f, kRoadBlockLength}), kWhite);
    }
}

}  // namespace

std::shared_ptr<zx::Mesh> RoadSurfaceMesh(int32_t i) {
    i = Clamp(i, kRoadSurfaceCount);
    return Cached("road/surface/" + std::to_string(i), false, [i](B& b) {
        const glm::vec4 asphalt = Hex(0x4A4E55);
        Carriageway(b, asphalt);
        switch (i) {
            case 0:
                // The dash is 3 long in a block of 7.2, so blocks laid end to end leave 4.2
                // between dashes.
                b.Box(At({0, 0.16f, 0}, {0.3f, 0.02f, 3.0f}), Hex(0xFFE27A));
                break;
            case 1:
                // Six stripes centred at x -5, -3 .. 5, each 1 wide with gaps of 1, cover the
                // asphalt nearly from edge line to edge line.
                for (int k = 0; k < 6; ++k) {
                    b.Box(At({-5.0f + 2.0f * static_cast<float>(k), 0.16f, 0}, {1.0f, 0.02f, 3.0f}),
                          kWhite);
                }
                break;
            default:
                b.Box(At({0, 0.16f, -2.0f}, {0.3f, 0.02f, 3.0f}), Hex(0xFFE27A));
                // The patches top out at y 0.16, above the asphalt at 0.15 but below the paint at
                // 0.17.
                b.Box(At({2.5f, 0.155f, 1.0f}, {2.4f, 0.01f, 1.8f}), Hex(0x363A40));
                b.Box(At({-3.0f, 0.155f, 2.2f}, {1.2f, 0.01f, 1.0f}), Hex(0x5A5E66));
                break;
        }
    });
}

std::shared_ptr<zx::Mesh> RoadFenceMesh(int32_t i) {
    i = Clamp(i, kRoadFenceCount);
    return Cached("road/fence/" + std::to_string(i), false, [i](B& b) {
        for (float s : {-1.0f, 1.0f}) {
            // At x 8.5 either way the fence stands 0.5 beyond the pale slab, which ends at 8. The
            // hedge is 1 wide, so its inner face just meets the slab.
            const float x = s * (kEdge + 2.5f);
            switch (i) {
                case 0:
                    b.Box(At({x, 0.6f, 0}, {0.1f, 0.12f, kRoadBlockLength}), kWhite);
                    // Nine pickets at a pitch of 0.8 fill exactly 7.2. They run from z -3.2 to 3.2
                    // and the next block's first one falls at 4.0, so the spacing carries on
                    // across the seam. A new block length needs a new count or pitch.
                    for (int k = 0; k < 9; ++k) {
                        b.Box(At({x, 0.5f, -kHalfBlock + 0.4f + 0.8f * static_cast<float>(k)},
                                 {0.12f, 1.0f, 0.3f}),
                              kWhite);
                    }
                    break;
                case 1:
                    for (float y : {0.45f, 0.95f}) {
                        b.Box(At({x, y, 0}, {0.14f, 0.16f, kRoadBlockLength}), kWood);
                    }
                    // Only the near end and the middle get a post; the far end is held by the next
                    // block's first post. That gives gaps of 3.4 and 3.8 and avoids a doubled post
                    // at the seam.
                    for (float z : {-kHalfBlock + 0.2f, 0.0f}) {
                        b.Box(At({x, 0.6f, z}, {0.24f, 1.2f, 0.24f}), kWood);
                    }
                    break;
                default:
                    b.Box(At({x, 0.6f, 0}, {1.0f, 1.2f, kRoadBlockLength}), Hex(0x2E8B3E));
                    break;
            }
        }
    });
}

std::shared_ptr<zx::Mesh> RoadPropMesh(int32_t i) {
    i = Clamp(i, kRoadPropCount);
    return Cached("road/prop/" + std::to_string(i), false, [i](B& b) {
        switch (i) {
            case 0:
                b.Cylinder(At({0, 2.5f, 0}, {0.2f, 5.0f, 0.2f}), Hex(0x3A3D42), 6);
                // The arm reaches towards -x only, so the lamp has a front and its placement must
                // turn it to suit the side of the road.
                b.Box(At({-0.8f, 5.0f, 0}, {1.8f, 0.15f, 0.3f}), Hex(0x3A3D42));
                b.Box(At({-1.6f, 4.85f, 0}, {0.5f, 0.2f, 0.4f}), kLampYellow);
                break;
            case 1:
                b.Sphere(At({0, 0.8f, 0}, {2.2f, 1.6f, 2.2f}), kLeaf, 7, 4);
                b.Sphere(At({0.6f, 0.6f, 0.5f}, {1.4f, 1.2f, 1.4f}), Hex(0x4CAF3E), 6, 3);
                break;
            case 2:
                b.Box(At({0, 0.5f, 0}, {0.6f, 0.12f, 2.0f}), kWood);
                b.Box(At({0.25f, 0.8f, 0}, {0.1f, 0.5f, 2.0f}), kWood);
                b.Box(At({0, 0.25f, 0}, {0.5f, 0.5f, 1.8f}), Hex(0x444444));
                break;
            case 3:
                for (int k = 0; k < 3; ++k) {
                    const float z = -1.2f + 1.2f * static_cast<float>(k);
                    b.Cone(At({0, 0.45f, z}, {0.5f, 0.9f, 0.5f}), Hex(0xFF8A3D), 8);
                    b.Cylinder(At({0, 0.5f, z}, {0.36f, 0.12f, 0.36f}), kWhite, 8);
                    b.Box(At({0, 0.03f, z}, {0.6f, 0.06f, 0.6f}), Hex(0xFF8A3D));
                }
                break;
            default:
                b.Cylinder(At({0, 1.5f, 0}, {0.15f, 3.0f, 0.15f}), Hex(0x9AA3AE), 6);
                // Turning the cylinders 90 degrees about z lays their axis along x, so the sign's
                // faces look along x. The white disc is smaller but 0.02 thicker than the red one,
                // so it shows on both faces inside a red ring 0.15 wide.
                b.Cylinder(At({0, 3.0f, 0}, {1.2f, 0.08f, 1.2f}, {0, 0, 90}), Hex(0xFF4D5A), 10);
                b.Cylinder(At({0, 3.0f, 0}, {0.9f, 0.1f, 0.9f}, {0, 0, 90}), kWhite, 10);
                break;
        }
    });
}

std::shared_ptr<zx::Mesh> RoadRubbleMesh(int32_t i) {
    i = Clamp(i, kRoadRubbleCount);
    return Cached("road/rubble/" + std::to_string(i), false, [i](B& b) {
        // The index varies only the main stone's length and the yaw of that stone and the plank:
        // variant 3 is 1.0 long at 90 degrees, with the plank at 100.
        const float fi = static_cast<float>(i);
        b.Sphere(At({0, 0.15f, 0}, {0.7f + 0.1f * fi, 0.35f, 0.5f}, {0, 30.0f * fi, 0}),
                 Hex(0x8F959C), 5, 3);
        b.Sphere(At({0.5f, 0.1f, 0.3f}, {0.4f, 0.25f, 0.4f}), Hex(0x7E848B), 5, 3);
        b.Box(At({-0.4f, 0.06f, -0.3f}, {0.5f, 0.12f, 0.2f}, {0, 40.0f + 20.0f * fi, 0}),
              Hex(0x9B6B3C));
    });
}

std::shared_ptr<zx::Mesh> GroundLookMesh(int32_t look) {
    look = Clamp(look, kGroundLookCount);
    return Cached("ground/look/" + std::to_string(look), false, [look](B& b) {
        const float s = kGroundTileSize;
        // There is no default case: the clamp keeps look within 0 .. 3. Raising kGroundLookCount
        // without adding a case here would yield an empty mesh.
        switch (look) {
            case 3:
                b.Plane(At({0, 0, 0}, {s, 1, s}), Hex(0x6BBD4C));
                // Multiplying by 67 and 131 modulo 360 scatters the patches without a random
                // generator, so the tile looks the same on each run. Patch 6 lands at x -180 + 42
                // = -138 and z -180 + 66 = -114. Neither factor shares a divisor with 360, so no
                // coordinate repeats among the 24. Centres stay within 180 of the middle, clear of
                // the tile edge at 200.
                for (int k = 0; k < 24; ++k) {
                    const float x = -180.0f + static_cast<float>((k * 67) % 360);
                    const float z = -180.0f + static_cast<float>((k * 131) % 360);
                    b.Disc(At({x, 0.02f, z}, {18.0f, 1, 12.0f}), Hex(0x7CCB58), 10);
                }
                break;
            case 0:
                // Forty strips of 10 run along z, centred at x -195 .. 195. The count is even, so
                // a tile starts green and ends brown, and the alternation continues into a
                // neighbour placed beside it.
                for (int k = 0; k < 40; ++k) {
                    const float x = -s * 0.5f + s / 40.0f * (static_cast<float>(k) + 0.5f);
                    b.Plane(At({x, 0, 0}, {s / 40.0f, 1, s}),
                            k % 2 == 0 ? Hex(0x8CC152) : Hex(0xA8833E));
                }
                break;
            case 1:
                b.Plane(At({0, 0, 0}, {s, 1, s}), Hex(0xE8C98A));
                for (int k = 0; k < 16; ++k) {
                    const float z = -180.0f + 24.0f * static_cast<float>(k);
                    b.Box(At({0, 0.05f, z}, {s, 0.1f, 6.0f}), Hex(0xDDBA76));
                }
                break;
            case 2:
                b.Plane(At({0, 0, 0}, {s, 1, s}), Hex(0xF2F6FA));
                for (int k = 0; k < 20; ++k) {
                    const float x = -180.0f + static_cast<float>((k * 89) % 360);
                    const float z = -180.0f + static_cast<float>((k * 53) % 360);
                    b.Disc(At({x, 0.02f, z}, {22.0f, 1, 14.0f}), Hex(0xD6E2EE), 10);
                }
                break;
        }
    });
}

std::shared_ptr<zx::Mesh> FieldMesh() {
    return Cached("ground/field", false, [](B& b) {
        // Fields 40 x 40 in a grid, each sown in rows across the flight axis so
        // the ground visibly streams by, with dirt tracks between them.
        const glm::vec4 crops[][2] = {{Hex(0x7DBE4A), Hex(0x6AAE3C)},
                                      {Hex(0xD9C25A), Hex(0xC9AF48)},
                                      {Hex(0x5E9E2E), Hex(0x4E8A26)},
                                      {Hex(0xA8833E), Hex(0x936F30)},
                                      {Hex(0x8CC152), Hex(0x9BD05E)}};
        const float cell = 40.0f, track = 2.0f;
        // These divisions truncate, so the field's sizes must stay whole multiples of the cell.
        // Now they give 16 columns, 22 rows of cells and 2 cells per pattern; a pattern shorter
        // than one cell would make the modulo below divide by zero.
        const int cols = static_cast<int>(2.0f * kFieldHalfWidth / cell);
        const int rowsOfCells = static_cast<int>((kFieldBehind + kFieldAhead) / cell);
        const int cellsPerPattern = static_cast<int>(kFieldPatternLength / cell);
        const glm::vec4 dirt = Hex(0xC9A26B);
        // The dirt lies 0.02 below the crops and shows only where they leave gaps, which is what
        // draws the tracks.
        b.Plane(At({0, -0.02f, (kFieldAhead - kFieldBehind) * 0.5f},
                   {2.0f * kFieldHalfWidth, 1, kFieldBehind + kFieldAhead}),
                dirt);
        for (int r = 0; r < rowsOfCells; ++r) {
            const float z0 = -kFieldBehind + cell * static_cast<float>(r);
            for (int c = 0; c < cols; ++c) {
                const float x0 = -kFieldHalfWidth + cell * static_cast<float>(c);
                // The crop depends on the row only modulo the pattern, so the
                // mesh repeats exactly every pattern length.
                const int kind = (c * 3 + (r % cellsPerPattern) * 2 + c / 2) % 5;
                const int rows = 8;
                const float rowLen = (cell - track) / static_cast<float>(rows);
                for (int k = 0; k < rows; ++k) {
                    // Each cell keeps half a track free at either end, so two neighbours together
                    // leave the full 2. The remaining 38 is split into 8 rows of 4.75.
                    const float z = z0 + track * 0.5f + rowLen * (static_cast<float>(k) + 0.5f);
                    b.Plane(At({x0 + cell * 0.5f, 0, z}, {cell - track, 1, rowLen}),
                            crops[kind][k % 2]);
                }
            }
        }
    });
}

std::shared_ptr<zx::Mesh> CloudMesh(int32_t kind) {
    kind = Clamp(kind, kCloudKindCount);
    return Cached("sky/cloud/" + std::to_string(kind), false, [kind](B& b) {
        const glm::vec4 white = Hex(0xFFFFFF), shade = Hex(0xE4ECF5);
        const float k = static_cast<float>(kind);
        b.Sphere(At({0, 3.0f, 0}, {14.0f + 2.0f * k, 6.0f, 9.0f}), white, 9, 5);
        b.Sphere(At({-6.0f, 2.2f, 1.0f}, {9.0f, 4.4f, 7.0f}), shade, 8, 4);
        b.Sphere(At({6.5f, 2.4f, -1.0f}, {10.0f, 5.0f, 7.0f}), white, 8, 4);
        // Kind 1 goes without the top puff and so stays lower, while the index also widens the
        // main puff and the base by 2 per step.
        if (kind != 1) {
            b.Sphere(At({2.0f, 4.6f, 0.5f}, {7.0f, 4.6f, 6.0f}), white, 8, 4);
        }
        b.Box(At({0, 0.5f, 0}, {18.0f + 2.0f * k, 1.0f, 7.0f}), shade);
    });
}

}  // namespace content::models
