#pragma once
// Shared pieces of the model builders: colours by hex, the per-process mesh
// cache, and small composite shapes (wheels, gable roofs, window rows) that
// several models use.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Mesh.h"

namespace content::models::kit {

using zx::ModelBuilder;

inline glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

inline glm::mat4 At(const glm::vec3& p, const glm::vec3& size,
                    const glm::vec3& euler = glm::vec3(0.0f)) {
    return ModelBuilder::TRS(p, euler, size);
}

/// Builds the mesh once per process under `key`. With `centred`, the mesh is
/// shifted so its box is centred on y = 0 (the kinds lift such objects by half
/// their height); otherwise it keeps its bottom on y = 0 as it was authored.
std::shared_ptr<zx::Mesh> Cached(const std::string& key, bool centred,
                                 const std::function<void(ModelBuilder&)>& make);

/// A wheel whose axle runs along x, centred at `p`.
void Wheel(ModelBuilder& b, glm::vec3 p, float diameter, float width, glm::vec4 tyre,
           glm::vec4 hub);
/// A gable roof over a `width` x `length` floor at height `y`, ridge along z.
void GableRoof(ModelBuilder& b, float y, float width, float length, float rise, glm::vec4 color);
/// Windows on both long sides (x = +-halfWidth) of a block, `rows` x `cols`.
void WindowGrid(ModelBuilder& b, float halfWidth, float halfLength, float y0, float y1, int rows,
                int cols, glm::vec4 glass, bool alsoEnds);

// The shared daytime palette.
inline const glm::vec4 kGlass = Hex(0x2B4A6E);
inline const glm::vec4 kTyre = Hex(0x222428);
inline const glm::vec4 kHub = Hex(0xB8BEC6);
inline const glm::vec4 kSkin = Hex(0xF1C27D);
inline const glm::vec4 kSkinDark = Hex(0xA8714A);
inline const glm::vec4 kWhite = Hex(0xF4F6FF);
inline const glm::vec4 kLampYellow = Hex(0xFFE27A);
inline const glm::vec4 kWood = Hex(0x8A5A33);
inline const glm::vec4 kLeaf = Hex(0x3E9A3A);
inline const glm::vec4 kShadow = Hex(0x3A5A2C);
inline const glm::vec4 kGold = Hex(0xFFC21A);
inline const glm::vec4 kGoldDark = Hex(0xC8900E);
inline const glm::vec4 kAccentGreen = Hex(0x39FF88);

}  // namespace content::models::kit
