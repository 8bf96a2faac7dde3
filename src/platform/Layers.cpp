/*
 * Turns layer names into numbers and back through one fixed table, in which a name's position is
 * its number: "Ground" gives 4.
 */
#include "platform/Layers.h"

#include <array>

namespace zx {
namespace {

// The game's layers; index = layer number.
constexpr std::array<std::string_view, 11> kNames = {
    "Default", "Collision", "Hostile", "SwipeControl",   "Ground", "Solid",
    "Player",  "UI",        "Scenery", "Ignore Raycast", "Pickup"};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // The match is exact, case included, so "ground" gives -1.
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    // Numbers outside 0 to 10 give an empty view.
    if (layer < 0 || static_cast<size_t>(layer) >= kNames.size()) {
        return {};
    }
    return kNames[static_cast<size_t>(layer)];
}

}  // namespace zx
