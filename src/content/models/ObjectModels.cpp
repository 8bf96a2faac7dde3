// The ground objects' looks, as tables of primitives. Sizes are world units
// (ladder lanes are 10 apart): people about 2 tall, cars 4.5 long, houses 8 to
// 12 across, big buildings 15 to 25 tall, the tank 7 long. +z is the object's
// front, which movers drive towards.

#include "content/models/ObjectModels.h"

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <glm/trigonometric.hpp>

#include "content/models/ModelKit.h"
#include "platform/MeshRenderer.h"
#include "platform/PortableMath.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace content::models {
namespace {

using namespace kit;
using B = zx::ModelBuilder;

/// A moving part of a model, placed under `parent` ("" = the variant object).
struct Part {
    // Key under which later parts find this one. Names may repeat, as the drone's rotors do, but a
    // child would then attach to the last part of that name.
    std::string name;
    // Must name a part that stands earlier in the list, because placing is done in a single pass.
    // An unknown name would give the new object a null parent in BuildObjectVariant.
    std::string parent;
    // Relative to the parent part, not to the model, as is `euler`, which is in degrees.
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    std::shared_ptr<zx::Mesh> mesh;  ///< nullptr for a bare point (the muzzle)
};

// A finished look: one body mesh plus the parts that have to move on their own, parents before
// children.
struct Model {
    std::string name;
    std::shared_ptr<zx::Mesh> mesh;
    std::vector<Part> parts;
};

using Make = std::function<void(B&)>;

// The name doubles as the cache key, so single-mesh models need names that differ across types,
// not just within one.
Model Whole(const std::string& name, bool centred, const Make& make) {
    return Model{name, Cached(name, centred, make), {}};
}

// --- animals and farm props (type 1) ------------------------------------------

void Cow(B& b) {
    const glm::vec4 white = Hex(0xF7F4EC), black = Hex(0x262626), pink = Hex(0xF2A7B5);
    b.Box(At({0, 1.25f, 0}, {1.1f, 1.0f, 2.1f}), white);
    // The patches reach slightly past the body (x = 0.58 against 0.55, and 0.01 above its back),
    // since faces lying in the same plane would flicker.
    b.Box(At({0.3f, 1.55f, 0.3f}, {0.56f, 0.42f, 0.7f}), black);
    b.Box(At({-0.35f, 1.2f, -0.5f}, {0.44f, 0.5f, 0.6f}), black);
    b.Box(At({0, 1.55f, 1.3f}, {0.7f, 0.7f, 0.7f}), white);
    b.Box(At({0, 1.35f, 1.7f}, {0.56f, 0.36f, 0.2f}), pink);
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * 0.28f, 2.0f, 1.25f}, {0.12f, 0.25f, 0.12f}), Hex(0xE8E0C8));
        for (float z : {-0.75f, 0.75f}) {
            // Legs run from y = 0 to 0.8 and end inside the body, whose underside is at 0.75.
            // Models are authored standing on y = 0; Cached does any centring later.
            b.Box(At({s * 0.35f, 0.4f, z}, {0.24f, 0.8f, 0.24f}), white);
            b.Box(At({s * 0.35f, 0.06f, z}, {0.26f, 0.12f, 0.26f}), black);
        }
    }
    b.Box(At({0, 0.78f, -0.2f}, {0.3f, 0.14f, 0.3f}), pink);
}

void Sheep(B& b) {
    const glm::vec4 wool = Hex(0xFBFBF5), face = Hex(0x2E2A28);
    b.Sphere(At({0, 0.95f, 0}, {1.2f, 0.95f, 1.6f}), wool, 8, 5);
    b.Sphere(At({0, 1.3f, -0.3f}, {0.8f, 0.6f, 0.8f}), wool, 7, 4);
    b.Box(At({0, 1.15f, 0.85f}, {0.42f, 0.46f, 0.5f}), face);
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * 0.28f, 1.3f, 0.8f}, {0.3f, 0.1f, 0.15f}), face);
        for (float z : {-0.45f, 0.45f}) {
            // The legs reach y = 0.6, inside the fleece that starts at about 0.48, so no gap shows
            // under the curved belly.
            b.Box(At({s * 0.3f, 0.3f, z}, {0.16f, 0.6f, 0.16f}), face);
        }
    }
}

void HayBale(B& b) {
    const glm::vec4 hay = Hex(0xE9C45A), band = Hex(0xB88A2E);
    b.Cylinder(At({0, 0.8f, 0}, {1.6f, 1.7f, 1.6f}, {0, 0, 90}), hay, 12);
    for (float x : {-0.45f, 0.45f}) {
        // The bands are 0.04 wider than the bale, which lets them stand out by 0.02 all round.
        b.Cylinder(At({x, 0.8f, 0}, {1.64f, 0.1f, 1.64f}, {0, 0, 90}), band, 12);
    }
    // Lies 0.01 beyond the bale's end at x = 0.85; the other end has no such disc.
    b.Disc(At({0.86f, 0.8f, 0}, {1.2f, 1.0f, 1.2f}, {0, 0, -90}), Hex(0xD9AE45), 12);
}

void Mailbox(B& b) {
    b.Box(At({0, 0.6f, 0}, {0.16f, 1.2f, 0.16f}), kWood);
    b.Box(At({0, 1.35f, 0}, {0.5f, 0.4f, 0.8f}), Hex(0x2F6FD6));
    // Turned to lie along z, with its axis at the top face of the box, so the upper half forms a
    // rounded lid.
    b.Cylinder(At({0, 1.55f, 0}, {0.5f, 0.8f, 0.5f}, {90, 0, 0}), Hex(0x2F6FD6), 10);
    b.Box(At({0.3f, 1.7f, -0.2f}, {0.05f, 0.4f, 0.12f}), Hex(0xFF4D5A));
    b.Box(At({0.3f, 1.88f, -0.12f}, {0.05f, 0.14f, 0.24f}), Hex(0xFF4D5A));
}

// --- vehicles (types 6 .. 10) --------------------------------------------------

void Car(B& b, glm::vec4 paint, bool hatch) {
    const float len = hatch ? 3.9f : 4.5f;
    b.Box(At({0, 0.65f, 0}, {1.9f, 0.7f, len}), paint);
    // The hatchback is the shorter car but has the longer cabin, set further back, which leaves it
    // almost no boot.
    const float cabinLen = hatch ? 2.3f : 2.2f, cabinZ = hatch ? -0.4f : -0.15f;
    b.Box(At({0, 1.25f, cabinZ}, {1.7f, 0.55f, cabinLen}), kGlass);
    // Wider than the glass but 0.3 shorter, so the windows show in front of and behind the roof.
    b.Box(At({0, 1.57f, cabinZ}, {1.74f, 0.12f, cabinLen - 0.3f}), paint);
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * 0.55f, 0.75f, len * 0.5f}, {0.4f, 0.2f, 0.06f}), kLampYellow);
        b.Box(At({s * 0.6f, 0.75f, -len * 0.5f}, {0.35f, 0.18f, 0.06f}), Hex(0xE0202A));
        for (float z : {-1.0f, 1.0f}) {
            // Wheel height is half the diameter, here 0.36 for 0.72, which puts the tyre on y = 0.
            // The axles follow the length: z = 1.395 for the long car and about 1.21 for the
            // hatchback.
            Wheel(b, {s * 0.92f, 0.36f, z * len * 0.31f}, 0.72f, 0.32f, kTyre, kHub);
        }
    }
}

void Van(B& b, glm::vec4 paint) {
    b.Box(At({0, 1.3f, -0.3f}, {2.1f, 2.0f, 4.4f}), paint);
    b.Box(At({0, 0.85f, 2.3f}, {2.1f, 1.1f, 0.9f}), paint);
    b.Box(At({0, 1.7f, 2.0f}, {1.95f, 0.7f, 0.5f}, {-30, 0, 0}), kGlass);
    // Slightly wider than the body, so this one box shows as a stripe on both sides.
    b.Box(At({0, 1.3f, -0.3f}, {2.14f, 0.3f, 3.6f}), kWhite);
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * 1.05f, 1.75f, 1.25f}, {0.06f, 0.5f, 0.9f}), kGlass);
        b.Box(At({s * 0.6f, 0.9f, 2.76f}, {0.4f, 0.2f, 0.06f}), kLampYellow);
        for (float z : {-1.7f, 1.8f}) {
            Wheel(b, {s * 1.0f, 0.4f, z}, 0.8f, 0.34f, kTyre, kHub);
        }
    }
}

void PickupTruck(B& b, glm::vec4 paint) {
    b.Box(At({0, 0.8f, 0}, {2.0f, 0.8f, 5.0f}), paint);
    b.Box(At({0, 1.55f, 0.7f}, {1.9f, 0.75f, 1.8f}), kGlass);
    b.Box(At({0, 1.95f, 0.7f}, {1.96f, 0.12f, 1.5f}), paint);
    // The body's top is at 1.2, so this dark plate shows 0.05 above it and reads as the floor of
    // the bed between the side walls.
    b.Box(At({0, 1.22f, -1.5f}, {1.6f, 0.06f, 1.8f}), Hex(0x3A3A3A));
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * 0.95f, 1.4f, -1.5f}, {0.1f, 0.4f, 2.0f}), paint);
        for (float z : {-1.6f, 1.6f}) {
            Wheel(b, {s * 0.98f, 0.42f, z}, 0.84f, 0.36f, kTyre, kHub);
        }
    }
}

void Truck(B& b, glm::vec4 cab, bool tanker) {
    b.Box(At({0, 0.75f, 0}, {2.4f, 0.4f, 8.8f}), Hex(0x3A3D42));
    b.Box(At({0, 1.9f, 3.5f}, {2.4f, 2.2f, 1.8f}), cab);
    // Centred 0.02 in front of the cab's face at z = 4.4, so the pane is visible instead of
    // buried.
    b.Box(At({0, 2.35f, 4.42f}, {2.2f, 0.8f, 0.06f}), kGlass);
    if (tanker) {
        // Turned to lie along z. It ends at z = 2.0, short of the cab's back at 2.6, and the box
        // body below keeps a similar gap.
        b.Cylinder(At({0, 2.3f, -1.1f}, {2.4f, 6.2f, 2.4f}, {90, 0, 0}), Hex(0xD8DDE3), 14);
        b.Box(At({0, 3.55f, -1.1f}, {0.5f, 0.2f, 5.5f}), Hex(0x8E959E));
    } else {
        b.Box(At({0, 2.3f, -1.1f}, {2.5f, 2.8f, 6.4f}), Hex(0xF2F2EE));
        for (float s : {-1.0f, 1.0f}) {
            // Carries the cab's colour onto the white box, as thin panels that stand 0.03 out from
            // its sides.
            b.Box(At({s * 1.26f, 2.3f, -1.1f}, {0.04f, 1.0f, 5.0f}), cab);
        }
    }
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * 0.8f, 1.1f, 4.42f}, {0.4f, 0.2f, 0.06f}), kLampYellow);
        // Two axles at the rear and one in front. The rear pair is 1.1 apart for wheels 1.0
        // across, which leaves 0.1 between the tyres.
        for (float z : {-3.3f, -2.2f, 3.4f}) {
            Wheel(b, {s * 1.1f, 0.5f, z}, 1.0f, 0.45f, kTyre, kHub);
        }
    }
}

void Bus(B& b, glm::vec4 paint, glm::vec4 stripe) {
    b.Box(At({0, 1.8f, 0}, {2.6f, 2.9f, 11.0f}), paint);
    b.Box(At({0, 3.3f, 0}, {2.4f, 0.15f, 10.2f}), kWhite);
    for (float s : {-1.0f, 1.0f}) {
        for (int i = 0; i < 8; ++i) {
            // A pitch of 1.15 with panes 0.9 long leaves pillars of 0.25; the eight panes are
            // centred from z = -4.4 to 3.65.
            b.Box(At({s * 1.31f, 2.3f, -4.4f + 1.15f * static_cast<float>(i)}, {0.05f, 0.9f, 0.9f}),
                  kGlass);
        }
        b.Box(At({s * 1.31f, 1.35f, 0}, {0.05f, 0.25f, 10.6f}), stripe);
        b.Box(At({s * 0.8f, 1.0f, 5.51f}, {0.4f, 0.22f, 0.06f}), kLampYellow);
        for (float z : {-3.6f, 3.6f}) {
            Wheel(b, {s * 1.2f, 0.5f, z}, 1.0f, 0.4f, kTyre, kHub);
        }
    }
    b.Box(At({0, 2.4f, 5.51f}, {2.3f, 1.1f, 0.06f}), kGlass);
}

void Tractor(B& b, glm::vec4 paint) {
    b.Box(At({0, 1.3f, 0.7f}, {1.2f, 1.0f, 2.4f}), paint);
    b.Box(At({0, 1.1f, -0.8f}, {1.6f, 0.6f, 1.6f}), paint);
    b.Box(At({0, 2.3f, -0.8f}, {1.5f, 1.5f, 1.4f}), kGlass);
    b.Box(At({0, 3.1f, -0.8f}, {1.7f, 0.14f, 1.6f}), paint);
    b.Cylinder(At({0.4f, 2.3f, 1.5f}, {0.14f, 1.2f, 0.14f}), Hex(0x333333), 6);
    for (float s : {-1.0f, 1.0f}) {
        // Big rear and small front wheels both touch y = 0, because each centre height is half of
        // its own diameter.
        Wheel(b, {s * 1.05f, 0.85f, -0.8f}, 1.7f, 0.6f, kTyre, Hex(0xF2C230));
        Wheel(b, {s * 0.75f, 0.48f, 1.5f}, 0.96f, 0.4f, kTyre, Hex(0xF2C230));
    }
}

// --- buildings (types 11, 12) ---------------------------------------------------

void Cottage(B& b) {
    b.Box(At({0, 0.1f, 0}, {9.0f, 0.2f, 8.0f}), Hex(0xA9A9A0));
    b.Box(At({0, 2.6f, 0}, {8.0f, 5.0f, 7.0f}), Hex(0xF3E6C8));
    // The roof starts at 5.1, where the walls end (2.6 plus half of 5.0). Changing the wall height
    // means changing this number too.
    GableRoof(b, 5.1f, 8.0f, 7.0f, 2.6f, Hex(0xC2453A));
    b.Box(At({2.2f, 7.0f, -1.5f}, {0.8f, 2.0f, 0.8f}), Hex(0x8C4A3A));
    b.Box(At({0, 1.2f, 3.52f}, {1.2f, 2.2f, 0.1f}), kWood);
    // The half width is 0.02 more than the wall's, so the panes stand out. The end walls are left
    // out because the front has a door and places its own two windows below.
    WindowGrid(b, 4.02f, 3.5f, 1.2f, 4.6f, 2, 2, kGlass, false);
    for (float x : {-2.5f, 2.5f}) {
        b.Box(At({x, 3.2f, 3.52f}, {1.2f, 1.0f, 0.1f}), kGlass);
    }
}

void Barn(B& b) {
    const glm::vec4 red = Hex(0xB8322C);
    b.Box(At({0, 3.0f, 0}, {8.0f, 6.0f, 11.0f}), red);
    GableRoof(b, 6.0f, 8.0f, 11.0f, 3.0f, Hex(0x4B4F57));
    b.Box(At({0, 2.0f, 5.52f}, {3.4f, 4.0f, 0.1f}), Hex(0x8E2420));
    // This bar and the next cross at 40 degrees either way to form the X on the door, 0.06 in
    // front of the door panel.
    b.Box(At({0, 2.0f, 5.58f}, {0.25f, 5.0f, 0.06f}, {0, 0, 40}), kWhite);
    b.Box(At({0, 2.0f, 5.58f}, {0.25f, 5.0f, 0.06f}, {0, 0, -40}), kWhite);
    b.Box(At({0, 2.0f, 5.6f}, {3.6f, 0.25f, 0.06f}), kWhite);
    // The silo stands to one side and stretches the barn's box to x = 7. Centring in Cached
    // touches y alone, so the origin stays under the house and not in the middle of the box.
    b.Cylinder(At({5.5f, 4.5f, -2.0f}, {3.0f, 9.0f, 3.0f}), Hex(0xC9CED4), 12);
    b.Sphere(At({5.5f, 9.0f, -2.0f}, {3.0f, 1.6f, 3.0f}), Hex(0x9CA4AE), 10, 4);
}

void Shop(B& b) {
    b.Box(At({0, 3.0f, 0}, {10.0f, 6.0f, 7.0f}), Hex(0x7FC6E8));
    b.Box(At({0, 6.15f, 0}, {10.4f, 0.3f, 7.4f}), Hex(0xE8EDF2));
    b.Box(At({0, 1.5f, 3.52f}, {7.0f, 2.4f, 0.1f}), kGlass);
    for (int i = 0; i < 6; ++i) {
        // Six tilted slats with a pitch of 1.68, twice their width, in alternating colours from x
        // = -4.2 to 4.2.
        b.Box(At({-4.2f + 1.68f * static_cast<float>(i), 3.3f, 4.0f}, {0.84f, 0.12f, 1.2f},
                 {-15, 0, 0}),
              i % 2 == 0 ? Hex(0xFF4D5A) : kWhite);
    }
    b.Box(At({0, 5.0f, 3.56f}, {5.0f, 1.0f, 0.1f}), Hex(0xFFB020));
    // Sits on the roof slab, whose top is at 6.15 + 0.15 = 6.3.
    b.Box(At({-3.0f, 6.8f, -1.0f}, {2.0f, 1.0f, 2.0f}), Hex(0x9AA3AE));
}

void OfficeTower(B& b) {
    b.Box(At({0, 11.0f, 0}, {10.0f, 22.0f, 10.0f}), Hex(0x5E8FC2));
    for (int i = 1; i < 7; ++i) {
        // Starts at 1 so that no band lies at ground level; the six bands run from y = 3.1 to 18.6
        // and stand out 0.1 from the walls.
        b.Box(At({0, 3.1f * static_cast<float>(i), 0}, {10.2f, 0.3f, 10.2f}), Hex(0xDCE6F0));
    }
    b.Box(At({0, 22.3f, 0}, {8.0f, 0.6f, 8.0f}), Hex(0xB8C2CC));
    b.Cylinder(At({2.0f, 23.6f, 2.0f}, {0.2f, 2.4f, 0.2f}), Hex(0xFF4D5A), 6);
    b.Box(At({-2.0f, 23.2f, -1.5f}, {3.0f, 1.2f, 3.0f}), Hex(0x8E99A6));
}

void Apartments(B& b) {
    // Long sides along z, where the window rows go.
    b.Box(At({0, 8.0f, 0}, {9.0f, 16.0f, 15.0f}), Hex(0xE9B872));
    // With the ends included, WindowGrid works out 6 * 4 / 7 = 3 columns for the short walls. The
    // half width is 0.02 beyond the wall, while the half length equals it and the panes stand out
    // by their own thickness.
    WindowGrid(b, 4.52f, 7.5f, 0.8f, 15.5f, 5, 6, kGlass, true);
    b.Box(At({0, 16.2f, 0}, {9.4f, 0.4f, 15.4f}), Hex(0x9B6B3C));
    for (float z : {-4.0f, 4.0f}) {
        b.Box(At({0, 17.0f, z}, {2.0f, 1.4f, 2.0f}), Hex(0xB8C2CC));
    }
    b.Box(At({0, 1.2f, 7.52f}, {2.0f, 2.4f, 0.1f}), kWood);
}

void Factory(B& b) {
    b.Box(At({0, 4.0f, 0}, {14.0f, 8.0f, 12.0f}), Hex(0xB7BCC4));
    for (int i = 0; i < 4; ++i) {
        // Four leaning slabs 3 apart, from z = -4.5 to 4.5, give the saw-tooth roof.
        b.Box(At({0, 8.5f, -4.5f + 3.0f * static_cast<float>(i)}, {14.0f, 1.6f, 0.5f}, {-35, 0, 0}),
              Hex(0x7A828D));
    }
    for (float x : {-4.5f, 0.0f}) {
        // The chimneys start at y = 0 and pass through the building, so no joint at the roof has
        // to match.
        b.Cylinder(At({x, 10.0f, -4.5f}, {1.6f, 20.0f, 1.6f}), Hex(0xA8503C), 10);
        b.Cylinder(At({x, 19.2f, -4.5f}, {1.7f, 0.6f, 1.7f}), kWhite, 10);
    }
    b.Box(At({0, 2.0f, 6.02f}, {4.0f, 4.0f, 0.1f}), Hex(0xFFB020));
    // A single row high on the wall, from 4.5 to 7.5, so the windows clear the tops of the
    // vehicles.
    WindowGrid(b, 7.02f, 6.0f, 4.5f, 7.5f, 1, 5, kGlass, false);
}

// --- landmarks and monuments (types 13, 14) --------------------------------------

void Windmill(B& b) {
    b.Cone(At({0, 5.5f, 0}, {6.0f, 13.0f, 6.0f}), Hex(0xF0E6D2), 8);
    b.Box(At({0, 11.8f, 0}, {2.8f, 2.2f, 3.2f}), Hex(0x8C4A3A));
    b.Box(At({0, 1.2f, 2.55f}, {1.2f, 2.4f, 0.3f}), kWood);
    for (int i = 0; i < 4; ++i) {
        // Each sail needs the angle twice: in degrees to turn the box, and in radians to move its
        // centre 3.6 away from the hub at y = 12. Sail 0, at 45 degrees, lands at about x = 2.55,
        // y = 14.55. Being 7 long, a sail starts 0.1 from the hub.
        const float a = 45.0f + 90.0f * static_cast<float>(i);
        const float r = glm::radians(a);
        b.Box(At({3.6f * zx::Math::Cos(r), 12.0f + 3.6f * zx::Math::Sin(r), 1.8f},
                 {7.0f, 1.2f, 0.12f}, {0, 0, a}),
              Hex(0xFAFAF5));
    }
}

void Lighthouse(B& b) {
    for (int i = 0; i < 5; ++i) {
        const float y = 1.6f + 3.0f * static_cast<float>(i);
        // The tower narrows from 4.0 at the lowest ring to 2.6 at the fifth. The ring spacing
        // equals the ring height, so the bands meet.
        const float d = 4.0f - 0.35f * static_cast<float>(i);
        b.Cylinder(At({0, y, 0}, {d, 3.0f, d}), i % 2 == 0 ? Hex(0xE8333A) : kWhite, 12);
    }
    b.Cylinder(At({0, 16.4f, 0}, {3.2f, 0.3f, 3.2f}), Hex(0x333333), 12);
    b.Cylinder(At({0, 17.4f, 0}, {2.0f, 1.8f, 2.0f}), kLampYellow, 10);
    b.Cone(At({0, 18.9f, 0}, {2.6f, 1.4f, 2.6f}), Hex(0xC2453A), 10);
    b.Cylinder(At({0, 0.1f, 0}, {6.0f, 0.2f, 6.0f}), Hex(0x9A9A92), 12);
}

void WaterTower(B& b) {
    for (float x : {-2.0f, 2.0f}) {
        for (float z : {-2.0f, 2.0f}) {
            b.Box(At({x, 4.5f, z}, {0.4f, 9.0f, 0.4f}), Hex(0x6A7480));
        }
    }
    b.Box(At({0, 4.0f, 0}, {4.4f, 0.2f, 0.2f}, {0, 0, 60}), Hex(0x6A7480));
    // Stacked by height: the legs end at 9, the tank fills 9 to 13 and the roof cone starts at 13.
    b.Cylinder(At({0, 11.0f, 0}, {6.5f, 4.0f, 6.5f}), Hex(0x3BD5FF), 14);
    b.Cone(At({0, 14.0f, 0}, {6.9f, 2.0f, 6.9f}), Hex(0xE8EDF2), 14);
    b.Box(At({0, 11.0f, 3.26f}, {3.2f, 1.0f, 0.1f}), kWhite);
}

void Obelisk(B& b) {
    b.Box(At({0, 0.5f, 0}, {6.0f, 1.0f, 6.0f}), Hex(0xBDB6A6));
    b.Box(At({0, 1.4f, 0}, {4.0f, 0.8f, 4.0f}), Hex(0xD2CCBD));
    // A cone with four sides is a pyramid. It starts at 1.5, inside the upper step that ends at
    // 1.8.
    b.Cone(At({0, 8.5f, 0}, {2.6f, 14.0f, 2.6f}), Hex(0xE8E2D2), 4);
}

void Statue(B& b) {
    b.Box(At({0, 1.5f, 0}, {4.0f, 3.0f, 4.0f}), Hex(0xBDB6A6));
    const glm::vec4 bronze = Hex(0x4FB49A);
    b.Box(At({0, 3.1f, 0}, {2.2f, 0.2f, 2.2f}), Hex(0x9A9484));
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * 0.35f, 4.2f, 0}, {0.5f, 2.0f, 0.6f}), bronze);
    }
    b.Box(At({0, 6.0f, 0}, {1.5f, 1.8f, 0.8f}), bronze);
    b.Sphere(At({0, 7.3f, 0}, {0.9f, 0.9f, 0.9f}), bronze, 8, 5);
    // Leaning 20 degrees outward, the raised arm ends at about x = 1.36, y = 8.43. The torch cone
    // below starts at y = 8.4 there, so moving or tilting the arm means moving the torch.
    b.Box(At({0.95f, 7.3f, 0}, {0.35f, 2.4f, 0.35f}, {0, 0, -20}), bronze);
    b.Cone(At({1.4f, 8.9f, 0}, {0.6f, 1.0f, 0.6f}), Hex(0xFFB020), 6);
    b.Box(At({-0.95f, 5.6f, 0}, {0.35f, 1.6f, 0.35f}), bronze);
}

void Arch(B& b) {
    const glm::vec4 stone = Hex(0xE4D8BE), trim = Hex(0xBFAF8E);
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({s * 3.5f, 4.0f, 0}, {2.6f, 8.0f, 3.0f}), stone);
    }
    b.Box(At({0, 9.0f, 0}, {9.6f, 2.0f, 3.2f}), stone);
    b.Box(At({0, 10.2f, 0}, {10.2f, 0.4f, 3.6f}), trim);
    // Exactly fills the opening: the pillars' inner faces are at x = 2.2 on each side, and its top
    // meets the beam at y = 8.
    b.Box(At({0, 7.6f, 0}, {4.4f, 0.8f, 2.8f}), trim);
    b.Box(At({0, 0.05f, 0}, {11.0f, 0.1f, 4.0f}), Hex(0xA9A9A0));
}

// --- nature (types 15, 16) ------------------------------------------------------

void Pine(B& b) {
    b.Cylinder(At({0, 1.0f, 0}, {0.6f, 2.0f, 0.6f}), kWood, 6);
    // The three cones overlap (1.5 to 4.5, 3.2 to 6.0, 4.9 to 7.5), so each narrower tier grows
    // out of the one below.
    b.Cone(At({0, 3.0f, 0}, {4.2f, 3.0f, 4.2f}), Hex(0x1F7A3C), 7);
    b.Cone(At({0, 4.6f, 0}, {3.3f, 2.8f, 3.3f}), Hex(0x258A45), 7);
    b.Cone(At({0, 6.2f, 0}, {2.3f, 2.6f, 2.3f}), Hex(0x2E9B4E), 7);
}

void Oak(B& b) {
    b.Cylinder(At({0, 1.3f, 0}, {0.8f, 2.6f, 0.8f}), kWood, 6);
    b.Sphere(At({0, 4.2f, 0}, {4.6f, 3.8f, 4.6f}), Hex(0x4CAF3E), 8, 5);
    b.Sphere(At({1.4f, 3.6f, 0.8f}, {2.6f, 2.2f, 2.6f}), Hex(0x5CC24A), 7, 4);
    b.Sphere(At({-1.2f, 3.8f, -1.0f}, {2.6f, 2.2f, 2.6f}), Hex(0x3F9C35), 7, 4);
}

void Birch(B& b) {
    b.Cylinder(At({0, 2.2f, 0}, {0.45f, 4.4f, 0.45f}), Hex(0xF2F0E8), 6);
    for (float y : {1.2f, 2.4f, 3.4f}) {
        // A little wider than the trunk, so the dark marks show at its sides.
        b.Box(At({0, y, 0}, {0.47f, 0.12f, 0.2f}), Hex(0x2A2A2A));
    }
    b.Sphere(At({0, 5.4f, 0}, {3.0f, 3.6f, 3.0f}), Hex(0x9BD84A), 7, 5);
}

void Boulder(B& b) {
    b.Sphere(At({0, 1.1f, 0}, {3.4f, 2.2f, 2.8f}, {0, 20, 8}), Hex(0x8F959C), 7, 4);
    b.Sphere(At({0.6f, 1.6f, 0.3f}, {1.8f, 1.2f, 1.6f}), Hex(0xA4AAB0), 6, 3);
}

void RockCluster(B& b) {
    // In this group each centre height is half the stone's own height, so the three stones rest on
    // y = 0 despite their different sizes.
    b.Sphere(At({-0.8f, 0.8f, 0}, {2.2f, 1.6f, 2.0f}, {0, 30, 0}), Hex(0x7E848B), 6, 3);
    b.Sphere(At({1.0f, 0.6f, 0.6f}, {1.6f, 1.2f, 1.6f}), Hex(0x979DA4), 6, 3);
    b.Sphere(At({0.3f, 0.4f, -1.1f}, {1.2f, 0.8f, 1.2f}), Hex(0x6F757C), 5, 3);
}

// --- treasures and the rocket (types 17, 18) -------------------------------------

void GoldBars(B& b) {
    b.Box(At({0, 0.05f, 0}, {2.8f, 0.1f, 2.0f}), Hex(0x5A3A22));
    const float w = 0.6f, h = 0.32f, l = 1.3f;
    for (int row = 0; row < 3; ++row) {
        // Rows of 4, 3 and 2 bars, from the bottom up.
        const int count = 4 - row;
        for (int i = 0; i < count; ++i) {
            // Centres each row on x = 0. Four bars lie at -0.9, -0.3, 0.3 and 0.9, and the three
            // above at -0.6, 0 and 0.6, so an upper bar rests over the joint of two lower ones.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * w;
            // The first row starts on the tray's top at 0.1. The factor 0.92 leaves a thin gap
            // between neighbours.
            b.Box(At({x, 0.1f + h * (static_cast<float>(row) + 0.5f), 0}, {w * 0.92f, h, l}),
                  (i + row) % 2 == 0 ? kGold : kGoldDark);
        }
    }
}

void SatelliteDish(B& b) {
    b.Box(At({0, 0.3f, 0}, {2.0f, 0.6f, 2.0f}), Hex(0x8E959E));
    b.Cylinder(At({0, 1.4f, 0}, {0.4f, 1.8f, 0.4f}), Hex(0xB8C0C8), 8);
    // Tipped by -150 degrees, so the point faces down and back while the wide base opens up and
    // toward the front like a bowl.
    b.Cone(At({0, 3.0f, 0.3f}, {4.0f, 1.2f, 4.0f}, {-150, 0, 0}), Hex(0xF4F6FF), 14);
    b.Cylinder(At({0, 3.4f, 1.0f}, {0.12f, 1.8f, 0.12f}, {-60, 0, 0}), Hex(0x6A7480), 6);
    b.Sphere(At({0, 3.95f, 1.35f}, {0.4f, 0.4f, 0.4f}), Hex(0xFF4D5A), 6, 4);
}

void Rocket(B& b) {
    b.Box(At({0, 0.25f, 0}, {7.0f, 0.5f, 7.0f}), Hex(0x6A7480));
    b.Box(At({2.4f, 6.5f, 0}, {0.8f, 12.0f, 0.8f}), Hex(0xE0A020));
    b.Cylinder(At({0, 7.0f, 0}, {2.4f, 10.0f, 2.4f}), kWhite, 12);
    // Barely wider than the hull (2.45 against 2.4), so it reads as a painted ring.
    b.Cylinder(At({0, 9.5f, 0}, {2.45f, 1.0f, 2.45f}), Hex(0xFF4D5A), 12);
    b.Cone(At({0, 13.4f, 0}, {2.4f, 2.8f, 2.4f}), Hex(0xFF4D5A), 12);
    b.Cylinder(At({0, 1.4f, 0}, {1.6f, 1.4f, 1.6f}), Hex(0x333840), 10);
    for (int i = 0; i < 4; ++i) {
        const float a = 90.0f * static_cast<float>(i);
        const float r = glm::radians(a);
        // The turn matches the direction the fin is moved in, so its long side points away from
        // the hull. Fin 1, at 90 degrees, is centred at x = 1.5 and reaches from 0.8, inside the
        // hull, to 2.2.
        b.Box(At({1.5f * zx::Math::Sin(r), 3.0f, 1.5f * zx::Math::Cos(r)}, {0.18f, 2.4f, 1.4f},
                 {0, a, 0}),
              Hex(0x2F6FD6));
    }
    // A round window facing the front, centred just outside the hull's radius of 1.2.
    b.Cylinder(At({0, 11.0f, 1.21f}, {0.6f, 0.08f, 0.6f}, {90, 0, 0}), kGlass, 8);
}

// --- power-up pickups (type 19) ---------------------------------------------------

void Pickup(B& b, bool jump) {
    const glm::vec4 glow = jump ? kAccentGreen : Hex(0x3BD5FF);
    b.Cylinder(At({0, 0.15f, 0}, {3.0f, 0.3f, 3.0f}), Hex(0x1A2247), 6);
    // The narrower plate added next covers the middle of this one, leaving a glowing rim 0.3 wide
    // around the pad.
    b.Cylinder(At({0, 0.32f, 0}, {2.9f, 0.06f, 2.9f}), glow, 6);
    b.Cylinder(At({0, 0.36f, 0}, {2.3f, 0.06f, 2.3f}), Hex(0x2E3A6E), 6);
    if (jump) {
        for (int i = 0; i < 3; ++i) {
            b.Cylinder(At({0, 0.6f + 0.3f * static_cast<float>(i), 0}, {1.2f, 0.1f, 1.2f}),
                       Hex(0xC8D0DA), 10);
        }
        b.Cylinder(At({0, 1.6f, 0}, {0.5f, 0.8f, 0.5f}), glow, 8);
        b.Cone(At({0, 2.4f, 0}, {1.4f, 0.9f, 1.4f}), glow, 8);
    } else {
        // Two arrowheads lying flat, one behind the other, at z = -0.45 and 0.55.
        for (int i = 0; i < 2; ++i) {
            const float z = -0.45f + 1.0f * static_cast<float>(i);
            for (float s : {-1.0f, 1.0f}) {
                // The bars turn in opposite directions, so their front ends meet in the middle and
                // the arrow points along +z.
                b.Box(At({s * 0.36f, 1.0f, z}, {0.26f, 0.3f, 1.05f}, {0, -s * 45.0f, 0}), glow);
            }
        }
    }
}

// --- the coin (type 0) -----------------------------------------------------------

void Coin(B& b) {
    // Stands on its edge, with its faces toward +z and -z and its lowest point at y = 0.
    b.Cylinder(At({0, 1.0f, 0}, {2.0f, 0.3f, 2.0f}, {90, 0, 0}), kGoldDark, 18);
    // Smaller but thicker than the rim disc, so the gold face rises 0.03 on both sides; the marks
    // below rise 0.03 above that again.
    b.Cylinder(At({0, 1.0f, 0}, {1.6f, 0.36f, 1.6f}, {90, 0, 0}), kGold, 18);
    for (float s : {-1.0f, 1.0f}) {
        b.Box(At({0, 1.0f, s * 0.19f}, {0.3f, 1.0f, 0.04f}), kGoldDark);
    }
}

// --- scenery sets (type 20): flat 60 x 60 patches ---------------------------------

void Fence(B& b, glm::vec3 from, glm::vec3 to, glm::vec4 color) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    // Angle from +z toward +x, because the rail boxes are long in z. A fence running along +x gets
    // 90 degrees.
    const float yaw = glm::degrees(zx::Math::Atan2(d.x, d.z));
    const glm::vec3 mid = (from + to) * 0.5f;
    for (float y : {0.5f, 1.0f}) {
        b.Box(At(mid + glm::vec3(0, y, 0), {0.12f, 0.14f, len}, {0, yaw, 0}), color);
    }
    // At least two posts, which also keeps the division by `posts - 1` away from zero for a very
    // short fence. A length of 40 gives 13 + 1 = 14 posts, about 3.08 apart, with one on each end
    // point.
    const int posts = std::max(2, static_cast<int>(len / 3.0f) + 1);
    for (int i = 0; i < posts; ++i) {
        const glm::vec3 p = from + d * (static_cast<float>(i) / static_cast<float>(posts - 1));
        b.Box(At(p + glm::vec3(0, 0.65f, 0), {0.22f, 1.3f, 0.22f}), color);
    }
}

void Path(B& b, glm::vec3 from, glm::vec3 to, float width, glm::vec4 color) {
    const glm::vec3 d = to - from;
    const float yaw = glm::degrees(zx::Math::Atan2(d.x, d.z));
    // Fills y = 0 to 0.08, so it shows 0.02 above the 0.06 thick Ground. A thinner path would
    // vanish in the lawn.
    b.Box(At((from + to) * 0.5f + glm::vec3(0, 0.04f, 0), {width, 0.08f, glm::length(d)},
             {0, yaw, 0}),
          color);
}

void Bush(B& b, glm::vec3 p, float size, glm::vec4 color) {
    // The sphere is 0.8 sizes tall and lifted by half of that, so the bush rests on `p`.
    b.Sphere(At(p + glm::vec3(0, size * 0.4f, 0), {size, size * 0.8f, size}), color, 6, 4);
}

void FlowerBed(B& b, glm::vec3 p, float w, float l) {
    b.Box(At(p + glm::vec3(0, 0.15f, 0), {w, 0.3f, l}), Hex(0x6B4A2E));
    const glm::vec4 colors[] = {Hex(0xFF4D5A), Hex(0xFFE27A), Hex(0xB07CFF), kWhite};
    int k = 0;
    // Flowers stand one unit apart, starting half a unit inside the edge. A 4 by 2 bed gets x =
    // -1.5, -0.5, 0.5 and 1.5 and z = -0.5 and 0.5, eight in all.
    for (float x = -w * 0.5f + 0.5f; x < w * 0.5f; x += 1.0f) {
        for (float z = -l * 0.5f + 0.5f; z < l * 0.5f; z += 1.0f) {
            // `k` runs on through both loops. In a bed 4 long the colours therefore repeat with
            // each column and form stripes along x.
            b.Box(At(p + glm::vec3(x, 0.42f, z), {0.45f, 0.25f, 0.45f}), colors[k++ % 4]);
        }
    }
}

void Bench(B& b, glm::vec3 p, float yaw) {
    // At yaw 0 the seat is long in x; the value 90 used by most callers lays it along z, beside a
    // path that runs that way.
    b.Box(At(p + glm::vec3(0, 0.5f, 0), {2.0f, 0.12f, 0.6f}, {0, yaw, 0}), kWood);
    b.Box(At(p + glm::vec3(0, 0.25f, 0), {1.8f, 0.5f, 0.12f}, {0, yaw, 0}), Hex(0x444444));
}

void Lamp(B& b, glm::vec3 p) {
    b.Cylinder(At(p + glm::vec3(0, 1.6f, 0), {0.15f, 3.2f, 0.15f}), Hex(0x3A3D42), 6);
    b.Sphere(At(p + glm::vec3(0, 3.3f, 0), {0.5f, 0.5f, 0.5f}), kLampYellow, 6, 4);
}

void Ground(B& b, glm::vec4 color) {
    // The top is at y = 0.06, and anything laid flat on a set must rise above that to be seen.
    b.Box(At({0, 0.03f, 0}, {60.0f, 0.06f, 60.0f}), color);
}

void FarmSet(B& b) {
    Ground(b, Hex(0x8CC152));
    for (int i = 0; i < 8; ++i) {
        const float x = -24.0f + 3.0f * static_cast<float>(i);
        // Alternating strips of soil and crop from x = -24 to -3, inside the fence that spans -28
        // to -2.
        b.Box(At({x, 0.2f, -6.0f}, {1.6f, 0.4f, 36.0f}),
              i % 2 == 0 ? Hex(0x7A5230) : Hex(0x5E9E2E));
    }
    const glm::vec4 fence = Hex(0xF2E8D5);
    // Three sides are fenced; the side at z = 14 stays open toward the path at z = 18.
    Fence(b, {-28, 0, -26}, {-28, 0, 14}, fence);
    Fence(b, {-28, 0, -26}, {-2, 0, -26}, fence);
    Fence(b, {-2, 0, -26}, {-2, 0, 14}, fence);
    Path(b, {4, 0, -30}, {4, 0, 30}, 3.5f, Hex(0xC9A26B));
    Path(b, {4, 0, 18}, {-30, 0, 18}, 3.0f, Hex(0xC9A26B));
    for (int i = 0; i < 5; ++i) {
        const float z = -20.0f + 9.0f * static_cast<float>(i);
        // The remainder staggers the bales between x = 14 and x = 18.
        b.Cylinder(
            At({14.0f + 4.0f * static_cast<float>(i % 2), 0.8f, z}, {1.6f, 1.7f, 1.6f}, {0, 0, 90}),
            Hex(0xE9C45A), 10);
    }
    // The water is slightly smaller but 0.1 taller than the trough around it, so its surface shows
    // above the rim.
    b.Box(At({20, 0.5f, 22}, {6.0f, 1.0f, 2.0f}), Hex(0x3BD5FF));
    b.Box(At({20, 0.45f, 22}, {6.2f, 0.9f, 2.2f}), Hex(0x7A7F86));
    Fence(b, {10, 0, -28}, {28, 0, -28}, kWood);
    Fence(b, {28, 0, -28}, {28, 0, 28}, kWood);
}

void VillageSet(B& b) {
    Ground(b, Hex(0x9BCF63));
    const glm::vec4 cobble = Hex(0xC8BFAE);
    Path(b, {0, 0, -30}, {0, 0, 30}, 5.0f, cobble);
    Path(b, {-30, 0, 0}, {30, 0, 0}, 4.0f, cobble);
    // Rises to 0.2, above the paths at 0.08, so the round plaza hides the place where they cross.
    b.Cylinder(At({0, 0.1f, 0}, {10.0f, 0.2f, 10.0f}), Hex(0xB9AE98), 12);
    b.Cylinder(At({0, 0.5f, 0}, {3.0f, 0.8f, 3.0f}), Hex(0x9AA3AE), 10);
    // Basin and water work like the farm's trough: the basin ends at 0.9 and the water at 1.0.
    b.Cylinder(At({0, 0.75f, 0}, {2.4f, 0.5f, 2.4f}), Hex(0x3BD5FF), 10);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            // Middle of one of the four gardens. Each is 20 wide and so spans 5 to 25 on both
            // axes, clear of the two paths.
            const glm::vec3 c{sx * 15.0f, 0, sz * 15.0f};
            b.Box(At(c + glm::vec3(0, 0.08f, 0), {20.0f, 0.1f, 20.0f}), Hex(0x6FBF4A));
            Fence(b, c + glm::vec3(-10, 0, -10), c + glm::vec3(10, 0, -10), kWhite);
            // Multiplying by `sx` puts this fence on the outer edge, x = 25 or -25, while the one
            // before it is at the low z side of each garden.
            Fence(b, c + glm::vec3(sx * 10, 0, -10), c + glm::vec3(sx * 10, 0, 10), kWhite);
            // `sz * -3` shifts the bed toward the village's middle line in each garden.
            FlowerBed(b, c + glm::vec3(-3, 0, sz * -3), 4, 2);
            Bush(b, c + glm::vec3(5, 0, 4), 2.2f, kLeaf);
            Bush(b, c + glm::vec3(-6, 0, 5), 1.8f, Hex(0x4CAF3E));
            // At 4 on both axes a lamp is about 5.66 from the centre, just outside the plaza's
            // radius of 5.
            Lamp(b, {sx * 4.0f, 0, sz * 4.0f});
        }
    }
    Bench(b, {3.5f, 0, 7}, 90);
    Bench(b, {-3.5f, 0, -7}, 90);
}

void CrossroadsSet(B& b) {
    Ground(b, Hex(0x8CC152));
    const glm::vec4 asphalt = Hex(0x4A4E55), walk = Hex(0xC9CCD1), paint = kWhite;
    // Lays the same road twice, along z and then along x, by swapping the x and z of positions and
    // sizes.
    for (int axis = 0; axis < 2; ++axis) {
        const glm::vec3 size = axis == 0 ? glm::vec3(12, 0.1f, 60) : glm::vec3(60, 0.1f, 12);
        const glm::vec3 side = axis == 0 ? glm::vec3(16, 0.12f, 60) : glm::vec3(60, 0.12f, 16);
        b.Box(At({0, 0.06f, 0}, side), walk);
        // Layer heights settle what is seen: pavement ends at 0.12, asphalt at 0.15 and markings
        // at 0.17. At the crossing, one road's asphalt therefore covers the other's pavement.
        b.Box(At({0, 0.1f, 0}, size), asphalt);
        for (int i = 0; i < 10; ++i) {
            const float t = -27.0f + 6.0f * static_cast<float>(i);
            // Drops the dashes at -9, -3, 3 and 9, which would lie on the junction or the
            // crossings at 8, and leaves six per road.
            if (std::abs(t) < 10.0f) {
                continue;
            }
            b.Box(At(axis == 0 ? glm::vec3(0, 0.16f, t) : glm::vec3(t, 0.16f, 0),
                     axis == 0 ? glm::vec3(0.3f, 0.02f, 3.0f) : glm::vec3(3.0f, 0.02f, 0.3f)),
                  Hex(0xFFE27A));
        }
        for (float s : {-1.0f, 1.0f}) {
            for (int i = 0; i < 6; ++i) {
                // Six stripes from -5 to 5, each 1 wide with gaps of 1, fit within the 12 wide
                // road.
                const float u = -5.0f + 2.0f * static_cast<float>(i);
                b.Box(At(axis == 0 ? glm::vec3(u, 0.16f, s * 8.0f) : glm::vec3(s * 8.0f, 0.16f, u),
                         axis == 0 ? glm::vec3(1.0f, 0.02f, 2.4f) : glm::vec3(2.4f, 0.02f, 1.0f)),
                      paint);
            }
        }
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            // On the pavement corner, between the road's edge at 6 and the pavement's edge at 8.
            const glm::vec3 p{sx * 7.2f, 0, sz * 7.2f};
            b.Cylinder(At(p + glm::vec3(0, 1.8f, 0), {0.2f, 3.6f, 0.2f}), Hex(0x3A3D42), 6);
            b.Box(At(p + glm::vec3(0, 3.8f, 0), {0.6f, 1.5f, 0.6f}), Hex(0x262626));
            // Deeper than the signal box (0.64 against 0.6), so one sphere shows as a lamp on both
            // the front and the back.
            b.Sphere(At(p + glm::vec3(0, 4.25f, 0), {0.4f, 0.4f, 0.64f}), Hex(0xFF4D5A), 6, 3);
            b.Sphere(At(p + glm::vec3(0, 3.35f, 0), {0.4f, 0.4f, 0.64f}), kAccentGreen, 6, 3);
            Bush(b, {sx * 20.0f, 0, sz * 20.0f}, 3.0f, kLeaf);
            Lamp(b, {sx * 12.0f, 0, sz * 24.0f});
        }
    }
}

void ParkSet(B& b) {
    Ground(b, Hex(0x7CC25A));
    b.Cylinder(At({8, 0.08f, 6}, {22.0f, 0.1f, 16.0f}), Hex(0x3BA7E0), 16);
    // Two units wider than the water in both directions and lower at the top (0.09 against 0.13),
    // which leaves a sandy shore around the oval pond.
    b.Cylinder(At({8, 0.05f, 6}, {24.0f, 0.08f, 18.0f}), Hex(0xD8CFA8), 16);
    const glm::vec4 gravel = Hex(0xE2D6B0);
    // This path and the next two share the end point (-8, -4), where they join.
    Path(b, {-28, 0, -20}, {-8, 0, -4}, 3.0f, gravel);
    Path(b, {-8, 0, -4}, {-10, 0, 26}, 3.0f, gravel);
    Path(b, {-8, 0, -4}, {24, 0, -20}, 3.0f, gravel);
    FlowerBed(b, {-18, 0, 8}, 6, 4);
    FlowerBed(b, {14, 0, -12}, 4, 4);
    const glm::vec3 bushes[] = {{-24, 0, 20}, {-20, 0, 24}, {22, 0, 22}, {26, 0, -4},
                                {-26, 0, -8}, {0, 0, -24},  {4, 0, 24}};
    for (const glm::vec3& p : bushes) {
        Bush(b, p, 3.2f, Hex(0x2E9B4E));
    }
    Bench(b, {-5.5f, 0, 6}, 90);
    Bench(b, {-5.5f, 0, 12}, 90);
    Bench(b, {2, 0, -10}, 60);
    Lamp(b, {-10, 0, 0});
    Lamp(b, {-4, 0, -14});
    b.Box(At({20, 0.4f, 20}, {0.3f, 0.8f, 4.0f}), Hex(0xFF4D5A));
    b.Box(At({20, 0.9f, 20}, {0.3f, 0.2f, 4.0f}), Hex(0xFFB020));
}

// --- people (types 4, 5, 21, 22, 23) ------------------------------------------------

enum class Hat { None, Straw, Cap, Helmet };
// Anything but None also changes the pose of both arms and adds a part to the person.
enum class Weapon { None, Pistol, Rifle };

// Clothing and colours for Person. Civilian fills the first five members by position, so their
// order must not change without changing it as well.
struct Outfit {
    glm::vec4 shirt, trousers, shoes, skin, hair;
    Hat hat = Hat::None;
    bool tie = false;
    // Read only when `tie` is set.
    glm::vec4 tieColor{1.0f};
    bool overalls = false;
    Weapon weapon = Weapon::None;
};

// Joint heights of a person 2.05 tall standing on y = 0.
constexpr float kHip = 0.95f, kShoulder = 1.52f, kNeck = 1.57f;

// Builds a person from a fixed body and a separate mesh for head, leg and arm, each with its
// origin at the joint so that turning the object swings it there. The meshes are cached under
// `key`, not under the outfit, so two different outfits need two different keys.
Model Person(const std::string& key, const Outfit& o) {
    Model m;
    m.name = key;
    m.mesh = Cached(key + "/body", false, [&](B& b) {
        b.Disc(At({0, 0.02f, 0}, {1.3f, 1.0f, 1.1f}), kShadow, 12);
        b.Box(At({0, 1.26f, 0}, {0.72f, 0.62f, 0.4f}), o.shirt);
        b.Box(At({0, 0.98f, 0}, {0.66f, 0.1f, 0.36f}), o.overalls ? o.trousers : Hex(0x3A2A1E));
        if (o.overalls) {
            // The bib stands 0.015 in front of the shirt, whose front face is at z = 0.2.
            b.Box(At({0, 1.2f, 0.205f}, {0.44f, 0.45f, 0.02f}), o.trousers);
            for (float s : {-1.0f, 1.0f}) {
                b.Box(At({s * 0.2f, 1.45f, 0}, {0.1f, 0.25f, 0.42f}), o.trousers);
            }
        }
        if (o.tie) {
            b.Box(At({0, 1.36f, 0.205f}, {0.2f, 0.42f, 0.02f}), kWhite);
            // Set 0.01 further forward than the white shirt front, so the tie shows on top of it.
            b.Box(At({0, 1.33f, 0.215f}, {0.08f, 0.36f, 0.02f}), o.tieColor);
        }
    });
    m.parts.push_back(
        {"Head", "", {0, kNeck, 0}, {0, 0, 0}, Cached(key + "/head", false, [&](B& b) {
             b.Cylinder(At({0, 0.05f, 0}, {0.2f, 0.12f, 0.2f}), o.skin, 6);
             b.Box(At({0, 0.3f, 0}, {0.4f, 0.4f, 0.4f}), o.skin);
             b.Box(At({0, 0.47f, -0.03f}, {0.42f, 0.1f, 0.38f}), o.hair);
             b.Box(At({0, 0.33f, -0.17f}, {0.42f, 0.3f, 0.08f}), o.hair);
             for (float s : {-1.0f, 1.0f}) {
                 b.Box(At({s * 0.09f, 0.33f, 0.2f}, {0.07f, 0.07f, 0.02f}), Hex(0x1E1E1E));
             }
             // The hat is part of the head mesh, so it turns with the head and needs no part of
             // its own.
             switch (o.hat) {
                 case Hat::Straw:
                     b.Cylinder(At({0, 0.5f, 0}, {0.9f, 0.04f, 0.9f}), Hex(0xE9C45A), 10);
                     b.Cylinder(At({0, 0.6f, 0}, {0.44f, 0.2f, 0.44f}), Hex(0xE0B84E), 10);
                     b.Cylinder(At({0, 0.53f, 0}, {0.46f, 0.05f, 0.46f}), Hex(0xB8322C), 10);
                     break;
                 case Hat::Cap:
                     b.Cylinder(At({0, 0.56f, 0}, {0.46f, 0.16f, 0.46f}), Hex(0x1B2A5C), 10);
                     b.Box(At({0, 0.5f, 0.24f}, {0.36f, 0.04f, 0.2f}), Hex(0x111111));
                     b.Box(At({0, 0.57f, 0.231f}, {0.1f, 0.1f, 0.02f}), kGold);
                     break;
                 case Hat::Helmet:
                     b.Sphere(At({0, 0.5f, 0}, {0.52f, 0.36f, 0.52f}), Hex(0x556B2F), 8, 4);
                     break;
                 case Hat::None:
                     break;
             }
         })});
    // Makes an arm or a leg that hangs from y = 0 down to about -length. Only `part` tells the
    // cached meshes apart, so a person's two legs, and likewise the two arms, share one mesh.
    auto limb = [&](const std::string& part, glm::vec4 cloth, glm::vec4 end, float length,
                    float thick, bool foot) {
        return Cached(key + "/" + part, false, [=](B& b) {
            b.Box(At({0, -length * 0.45f, 0}, {thick, length * 0.9f, thick * 1.05f}), cloth);
            if (foot) {
                // The sole ends at exactly -length. With a leg of kHip, hung at kHip, that is the
                // ground at y = 0.
                b.Box(At({0, -length + 0.07f, 0.06f}, {thick + 0.02f, 0.14f, 0.42f}), end);
            } else {
                // The hand overlaps the sleeve slightly, from 0.89 to 1.01 of the length.
                b.Box(At({0, -length * 0.95f, 0}, {thick * 0.8f, length * 0.12f, thick * 0.8f}),
                      end);
            }
        });
    };
    auto leg = limb("leg", o.trousers, o.shoes, kHip, 0.28f, true);
    auto arm = limb("arm", o.shirt, o.skin, 0.72f, 0.2f, false);
    const bool armed = o.weapon != Weapon::None;
    m.parts.push_back({"LegL", "", {-0.18f, kHip, 0}, {0, 0, 0}, leg});
    m.parts.push_back({"LegR", "", {0.18f, kHip, 0}, {0, 0, 0}, leg});
    m.parts.push_back({"ArmL",
                       "",
                       {-0.47f, kShoulder, 0},
                       armed ? glm::vec3(-60, 25, 0) : glm::vec3(0, 0, -6),
                       arm});
    // A pitch of -85 swings the hanging arm forward until it points almost level along +z; without
    // a weapon the arms hang with a slight outward lean.
    m.parts.push_back({"ArmR",
                       "",
                       {0.47f, kShoulder, 0},
                       armed ? glm::vec3(-85, 0, 0) : glm::vec3(0, 0, 6),
                       arm});
    // Comes after the arms because the weapon names ArmR as its parent, which has to be in the
    // list already.
    if (armed) {
        // The weapon meshes use keys without the person's name, so everyone with the same weapon
        // shares one mesh. This holds as long as the shape depends on `rifle` alone.
        const bool rifle = o.weapon == Weapon::Rifle;
        // The weapon points along the arm (its -y), so the arm's pose aims it.
        m.parts.push_back(
            {"Weapon",
             "ArmR",
             {0, -0.7f, 0.1f},
             {0, 0, 0},
             Cached(rifle ? "weapon/rifle" : "weapon/pistol", false, [=](B& b) {
                 const glm::vec4 metal = Hex(0x2A2D33);
                 if (rifle) {
                     // With the arm's -y as forward, the long body reaches to -0.95 and the stock
                     // below sits behind the hand at positive y.
                     b.Box(At({0, -0.35f, 0}, {0.12f, 1.2f, 0.16f}), metal);
                     b.Box(At({0, 0.25f, 0.05f}, {0.12f, 0.35f, 0.2f}), Hex(0x6B4A2E));
                     b.Box(At({0, -0.2f, 0.15f}, {0.1f, 0.12f, 0.25f}), metal);
                 } else {
                     b.Box(At({0, -0.12f, 0}, {0.1f, 0.4f, 0.14f}), metal);
                     b.Box(At({0, 0.02f, 0.12f}, {0.1f, 0.12f, 0.22f}), metal);
                 }
             })});
    }
    return m;
}

Outfit Civilian(uint32_t shirt, uint32_t trousers, uint32_t hair, glm::vec4 skin) {
    // Filled in the order shirt, trousers, shoes, skin, hair; the shoes get a default that callers
    // may replace, and the remaining members keep their initial values.
    Outfit o{Hex(shirt), Hex(trousers), Hex(0x2A2A2A), skin, Hex(hair)};
    return o;
}

// --- hostile machines (types 2, 3) ----------------------------------------------------

Model Helicopter() {
    Model m;
    m.name = "helicopter";
    const glm::vec4 body = Hex(0x2F6FD6), dark = Hex(0x1E2A3A);
    // Capturing the local colours by reference is fine because Cached calls the function before it
    // returns and does not keep it.
    m.mesh = Cached("helicopter/body", false, [&](B& b) {
        b.Sphere(At({0, 1.8f, 0.4f}, {2.6f, 2.3f, 4.4f}), body, 10, 6);
        b.Sphere(At({0, 2.0f, 1.6f}, {2.0f, 1.5f, 2.0f}), kGlass, 8, 5);
        b.Cylinder(At({0, 2.2f, -3.2f}, {0.5f, 4.4f, 0.5f}, {90, 0, 0}), body, 8);
        b.Box(At({0, 2.9f, -5.2f}, {0.14f, 1.6f, 1.0f}), Hex(0xFF4D5A));
        b.Box(At({0, 2.2f, -5.0f}, {1.8f, 0.1f, 0.6f}), body);
        b.Box(At({0, 3.1f, 0.3f}, {0.5f, 0.5f, 0.8f}), dark);
        for (float s : {-1.0f, 1.0f}) {
            b.Box(At({s * 1.0f, 0.12f, 0.4f}, {0.14f, 0.14f, 3.6f}), dark);
            for (float z : {-0.6f, 1.4f}) {
                b.Box(At({s * 0.9f, 0.5f, z}, {0.1f, 0.8f, 0.1f}, {0, 0, s * 15.0f}), dark);
            }
        }
    });
    m.parts.push_back(
        {"Rotor", "", {0, 3.45f, 0.3f}, {0, 0, 0}, Cached("helicopter/rotor", false, [&](B& b) {
             b.Cylinder(At({0, 0, 0}, {0.3f, 0.3f, 0.3f}), dark, 6);
             // Two crossed bars give four blades. They are centred on the part's origin, so the
             // rotor can spin about its own y axis.
             for (float yaw : {0.0f, 90.0f}) {
                 b.Box(At({0, 0.1f, 0}, {8.6f, 0.06f, 0.36f}, {0, yaw, 0}), dark);
             }
         })});
    m.parts.push_back({"TailRotor",
                       "",
                       {0.15f, 2.9f, -5.2f},
                       {0, 0, 0},
                       Cached("helicopter/tailrotor", false, [&](B& b) {
                           // The bars are rolled about x and stand upright, so the tail rotor's
                           // axis is x, unlike the main rotor's y.
                           for (float roll : {0.0f, 90.0f}) {
                               b.Box(At({0.05f, 0, 0}, {0.05f, 1.6f, 0.2f}, {roll, 0, 0}), dark);
                           }
                       })});
    return m;
}

// Body plus four rotors that share one mesh. They also share one name, which works because no part
// uses a rotor as its parent.
Model Drone() {
    Model m;
    m.name = "drone";
    const glm::vec4 shell = Hex(0xE8EDF2), arm = Hex(0x3A3D42);
    m.mesh = Cached("drone/body", false, [&](B& b) {
        b.Box(At({0, 0.9f, 0}, {1.2f, 0.5f, 1.6f}), shell);
        b.Sphere(At({0, 0.55f, 0.55f}, {0.5f, 0.5f, 0.5f}), Hex(0x1E1E1E), 8, 4);
        b.Box(At({0, 1.17f, 0}, {0.6f, 0.06f, 0.8f}), Hex(0xFF4D5A));
        for (float yaw : {45.0f, -45.0f}) {
            b.Box(At({0, 0.95f, 0}, {0.2f, 0.14f, 3.8f}, {0, yaw, 0}), arm);
        }
        for (float s : {-1.0f, 1.0f}) {
            b.Box(At({s * 0.45f, 0.3f, 0}, {0.08f, 0.6f, 0.08f}), arm);
            b.Box(At({s * 0.45f, 0.04f, 0}, {0.1f, 0.08f, 1.4f}), arm);
        }
    });
    auto rotor = Cached("drone/rotor", false, [&](B& b) {
        b.Cylinder(At({0, 0, 0}, {0.25f, 0.3f, 0.25f}), arm, 6);
        b.Disc(At({0, 0.16f, 0}, {1.3f, 1.0f, 1.3f}), Hex(0x9AA3C7), 10);
        b.Box(At({0, 0.18f, 0}, {1.2f, 0.04f, 0.14f}), arm);
    });
    // Puts the rotors at the ends of the arms: half of 3.8 is 1.9, and at 45 degrees that is 1.9 *
    // 0.707 = 1.34 on each axis.
    const float r = 1.34f;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            m.parts.push_back({"Rotor", "", {sx * r, 1.1f, sz * r}, {0, 0, 0}, rotor});
        }
    }
    return m;
}

// Both paint jobs have the same shape. The colours are baked into the meshes, so `key` separates
// the two sets in the cache, while `m.name` is the plain name for display.
Model Tank(bool desert) {
    Model m;
    const std::string key = desert ? "tank/desert" : "tank/green";
    m.name = desert ? "desert tank" : "tank";
    const glm::vec4 paint = desert ? Hex(0xC8A866) : Hex(0x5C7A3A);
    const glm::vec4 dark = desert ? Hex(0x8E7444) : Hex(0x3E5427);
    m.mesh = Cached(key + "/hull", false, [&](B& b) {
        for (float s : {-1.0f, 1.0f}) {
            b.Box(At({s * 1.55f, 0.55f, 0}, {0.9f, 1.1f, 7.0f}), Hex(0x2A2A2A));
            for (int i = 0; i < 5; ++i) {
                // Five wheels from z = -2.6 to 2.6. Centred at 1.62 against the track's 1.55, they
                // stand 0.07 out of its side.
                Wheel(b, {s * 1.62f, 0.5f, -2.6f + 1.3f * static_cast<float>(i)}, 0.8f, 0.9f,
                      Hex(0x3A3A3A), dark);
            }
        }
        b.Box(At({0, 1.35f, 0}, {3.6f, 0.8f, 6.6f}), paint);
        b.Box(At({0, 1.2f, 3.3f}, {3.2f, 0.6f, 0.8f}, {-30, 0, 0}), paint);
        b.Box(At({1.2f, 1.8f, -2.6f}, {0.8f, 0.2f, 1.2f}), dark);
    });
    // Set at the top of the hull (1.35 + 0.4 = 1.75), so the turret can turn without leaving it.
    m.parts.push_back(
        {"Turret", "", {0, 1.75f, -0.4f}, {0, 0, 0}, Cached(key + "/turret", false, [&](B& b) {
             b.Cylinder(At({0, 0.4f, 0}, {2.6f, 0.8f, 2.8f}), dark, 8);
             b.Box(At({0, 0.45f, -0.4f}, {2.4f, 0.7f, 2.2f}), paint);
             b.Cylinder(At({-0.6f, 0.95f, -0.6f}, {0.7f, 0.3f, 0.7f}), dark, 8);
             b.Box(At({0.8f, 1.2f, -1.2f}, {0.05f, 1.0f, 0.05f}), Hex(0x222222));
         })});
    // A child of the turret, so it follows the turret's turn. The tube starts at the part's origin
    // and runs along +z, which makes a pitch pivot at the turret end.
    m.parts.push_back(
        {"Barrel", "Turret", {0, 0.5f, 1.2f}, {0, 0, 0}, Cached(key + "/barrel", false, [&](B& b) {
             b.Cylinder(At({0, 0, 1.6f}, {0.32f, 3.2f, 0.32f}, {90, 0, 0}), dark, 8);
             b.Cylinder(At({0, 0, 3.1f}, {0.44f, 0.4f, 0.44f}, {90, 0, 0}), paint, 8);
         })});
    // Just past the barrel's tip at 3.3. With turret and barrel at rest the point is at y = 1.75 +
    // 0.5 = 2.25 and z = -0.4 + 1.2 + 3.35 = 4.15.
    m.parts.push_back({"Muzzle", "Barrel", {0, 0, 3.35f}, {0, 0, 0}, nullptr});
    return m;
}

// --- the table ---------------------------------------------------------------------

Model MakeModel(int32_t type, int32_t v) {
    const glm::vec4 skin = kSkin, dark = kSkinDark;
    // The tables below are indexed by `v` without a check; Lookup has already held it against
    // kVariants. A new look needs an entry in its tables and a higher count there.
    switch (type) {
        case 0:
            return Whole("coin", true, Coin);
        case 1: {
            // Builder and name share an index, so the two lists must stay in step.
            static const Make makes[] = {Cow, Sheep, HayBale, Mailbox};
            static const char* names[] = {"cow", "sheep", "hay bale", "mailbox"};
            return Whole(names[v], true, makes[v]);
        }
        case 2:
            return v == 0 ? Helicopter() : Drone();
        case 3:
            return Tank(v == 1);
        case 4: {
            Outfit o = Civilian(0x24407A, 0x1B2A4A, 0x2A1A10, v == 0 ? skin : dark);
            o.hat = Hat::Cap;
            o.weapon = Weapon::Pistol;
            // The second name is needed for the cache as well: under the same key, the second
            // officer would get the first one's skin colour.
            return Person(v == 0 ? "police officer" : "police officer 2", o);
        }
        case 5: {
            Outfit o = Civilian(v == 0 ? 0x556B2F : 0xB59A64, v == 0 ? 0x4A5D2A : 0x9C8454,
                                0x2A1A10, v == 0 ? skin : dark);
            o.shoes = Hex(0x3A2A1E);
            o.hat = Hat::Helmet;
            o.weapon = Weapon::Rifle;
            return Person(v == 0 ? "soldier" : "desert soldier", o);
        }
        case 6: {
            static const uint32_t paint[] = {0xE8333A, 0x2F9BD6, 0xF2C230};
            static const char* names[] = {"red car", "blue hatchback", "yellow taxi"};
            // `paint` is static and needs no capture; the variant number picks the colour and, for
            // 1, the hatchback shape.
            return Whole(names[v], true, [v](B& b) { Car(b, Hex(paint[v]), v == 1); });
        }
        case 7:
            if (v == 0) {
                return Whole("van", true, [](B& b) { Van(b, Hex(0xF4F6FF)); });
            }
            return Whole("pickup truck", true, [](B& b) { PickupTruck(b, Hex(0x2EAF6A)); });
        case 8:
            return Whole(v == 0 ? "box truck" : "tanker truck", true,
                         [v](B& b) { Truck(b, Hex(v == 0 ? 0x2F6FD6 : 0xE8333A), v == 1); });
        case 9:
            if (v == 0) {
                return Whole("city bus", true, [](B& b) { Bus(b, Hex(0xE8333A), kWhite); });
            }
            return Whole("school bus", true, [](B& b) { Bus(b, Hex(0xF7C11A), Hex(0x222222)); });
        case 10:
            return Whole(v == 0 ? "red tractor" : "green tractor", true,
                         [v](B& b) { Tractor(b, Hex(v == 0 ? 0xD93A2B : 0x2E9B4E)); });
        case 11: {
            static const Make makes[] = {Cottage, Barn, Shop};
            static const char* names[] = {"cottage", "barn", "shop"};
            return Whole(names[v], true, makes[v]);
        }
        case 12: {
            static const Make makes[] = {Apartments, Factory, OfficeTower};
            static const char* names[] = {"apartments", "factory", "office tower"};
            return Whole(names[v], true, makes[v]);
        }
        case 13: {
            static const Make makes[] = {Windmill, Lighthouse, WaterTower};
            static const char* names[] = {"windmill", "lighthouse", "water tower"};
            return Whole(names[v], true, makes[v]);
        }
        case 14: {
            static const Make makes[] = {Obelisk, Statue, Arch};
            static const char* names[] = {"obelisk", "statue", "arch"};
            return Whole(names[v], true, makes[v]);
        }
        case 15: {
            static const Make makes[] = {Pine, Oak, Birch};
            static const char* names[] = {"pine", "oak", "birch"};
            return Whole(names[v], true, makes[v]);
        }
        case 16:
            return Whole(v == 0 ? "boulder" : "rocks", true,
                         v == 0 ? Make(Boulder) : Make(RockCluster));
        case 17:
            return Whole(v == 0 ? "gold bars" : "satellite dish", true,
                         v == 0 ? Make(GoldBars) : Make(SatelliteDish));
        case 18:
            return Whole("rocket", true, Rocket);
        case 19:
            return Whole(v == 0 ? "speed pickup" : "jump pickup", true,
                         [v](B& b) { Pickup(b, v == 1); });
        case 20: {
            static const Make makes[] = {FarmSet, VillageSet, CrossroadsSet, ParkSet};
            static const char* names[] = {"farm", "village", "crossroads", "park"};
            // Not centred, unlike the other single-mesh models, so the patch keeps its ground at y
            // = 0. StandsOnBottom has to agree.
            return Whole(names[v], false, makes[v]);
        }
        case 21: {
            static const uint32_t suit[] = {0x22252B, 0x5A6270};
            static const uint32_t tie[] = {0xFF4D5A, 0x3BD5FF};
            Outfit o =
                Civilian(suit[v], suit[v], v == 0 ? 0x1A1A1A : 0xC8C8C8, v == 0 ? skin : dark);
            o.tie = true;
            o.tieColor = Hex(tie[v]);
            return Person(v == 0 ? "vip" : "vip grey", o);
        }
        case 22: {
            static const uint32_t shirt[] = {0xFF8A3D, 0x39C6A0, 0xB07CFF};
            static const uint32_t legs[] = {0x2F4A7A, 0x4A4A4A, 0x7A5230};
            static const uint32_t hair[] = {0x3A2410, 0xE0B84E, 0x1A1A1A};
            // The number in the name keeps the three outfits apart in the mesh cache.
            return Person("civilian " + std::to_string(v),
                          Civilian(shirt[v], legs[v], hair[v], v == 1 ? dark : skin));
        }
        case 23: {
            Outfit o =
                Civilian(v == 0 ? 0xD9473B : 0xF2E6C8, 0x2F5FA8, 0x6B4A2E, v == 0 ? skin : dark);
            o.overalls = true;
            o.hat = Hat::Straw;
            return Person(v == 0 ? "farmer" : "farmer 2", o);
        }
        default:
            // An empty model without a mesh. Lookup does not get here, because types without a
            // case have no variants.
            return {};
    }
}

// Number of looks per type, indexed by type: entry 1 is 4 for cow, sheep, hay bale and mailbox. A
// count above what MakeModel's tables hold would read past their end.
const int32_t kVariants[kModelTypeCount] = {1, 4, 2, 2, 2, 2, 3, 2, 2, 2, 2, 3,
                                            3, 3, 3, 3, 2, 2, 1, 2, 4, 2, 3, 2};

// Builds a model on its first request and keeps it. The returned pointer stays valid as more
// models are added, since a std::map does not move its elements.
const Model* Lookup(int32_t type, int32_t variant) {
    // An unknown type has zero variants, so this one test also rejects bad types.
    if (variant < 0 || variant >= VariantCount(type)) {
        return nullptr;
    }
    static std::map<std::pair<int32_t, int32_t>, Model> models;
    auto key = std::make_pair(type, variant);
    auto found = models.find(key);
    if (found == models.end()) {
        found = models.emplace(key, MakeModel(type, variant)).first;
    }
    return &found->second;
}

}  // namespace

// Returns 0 for a type out of range, which callers can use as a loop limit without a check of
// their own.
int32_t VariantCount(int32_t type) {
    return type >= 0 && type < kModelTypeCount ? kVariants[type] : 0;
}

std::string VariantName(int32_t type, int32_t variant) {
    const Model* m = Lookup(type, variant);
    return m ? m->name : std::string();
}

// True for the types whose meshes are built without centring: machines, people and scenery sets.
// For the others y = 0 is the middle and they need lifting by half their height. The ranges must
// follow the `centred` flags used in MakeModel.
bool StandsOnBottom(int32_t type) {
    return (type >= 2 && type <= 5) || type >= 20;
}

// Gives the body alone; a tank comes without its turret and a person without head or limbs. Null
// for an unknown type or variant.
std::shared_ptr<zx::Mesh> ObjectMesh(int32_t type, int32_t variant) {
    const Model* m = Lookup(type, variant);
    return m ? m->mesh : nullptr;
}

// Box around the body and its parts in their rest pose, in the model's own space. Later movement,
// such as a turning turret, is not covered.
zx::Aabb ObjectBounds(int32_t type, int32_t variant) {
    const Model* m = Lookup(type, variant);
    if (m == nullptr) {
        return {};
    }
    zx::Aabb box = m->mesh->bounds();
    std::map<std::string, glm::mat4> placed{{"", glm::mat4(1.0f)}};
    for (const Part& p : m->parts) {
        const glm::mat4 local = zx::ModelBuilder::TRS(p.position, p.euler);
        // Chains through the parent's matrix: the barrel's origin ends up at z = -0.4 + 1.2 = 0.8,
        // so its tip at 3.3 reaches 4.1.
        const glm::mat4 world = placed[p.parent] * local;
        placed[p.name] = world;
        // A bare point adds nothing to the box, but its matrix has been stored already, so it
        // could still serve as a parent.
        if (p.mesh) {
            box.Encapsulate(p.mesh->bounds().Transformed(world));
        }
    }
    return box;
}

// Creates the objects for one look, with the parts nested as their `parent` names say. Copies
// share the cached meshes, so spawning builds geometry only the first time. Returns null for an
// unknown type or variant.
zx::SceneObject* BuildObjectVariant(int32_t type, int32_t variant, zx::Transform* parent) {
    const Model* m = Lookup(type, variant);
    if (m == nullptr) {
        return nullptr;
    }
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject(m->name, parent);
    root->AddComponent<zx::MeshRenderer>()->mesh = m->mesh;
    // The empty name stands for the root, matching parts whose parent is "".
    std::map<std::string, zx::Transform*> placed{{"", &root->transform()}};
    for (const Part& p : m->parts) {
        zx::SceneObject* o = scene.CreateObject(p.name, placed[p.parent]);
        o->transform().SetLocalPosition(p.position);
        o->transform().SetLocalEulerAngles(p.euler);
        if (p.mesh) {
            o->AddComponent<zx::MeshRenderer>()->mesh = p.mesh;
        }
        // Stored after the part is set up so that the parts following in the list can hang from
        // it.
        placed[p.name] = &o->transform();
    }
    return root;
}

}  // namespace content::models
