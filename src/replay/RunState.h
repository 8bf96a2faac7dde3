#pragma once
// The few numbers of the game a replay is checked by on every frame: the
// shared generator's seed and draws since, the flow's phase, the craft (where, how fast, its
// shield, heat and hoard), the money and the play camera. Cheap to read (no walk
// over the scene), and enough that a replay which parts from its record shows
// it within a frame or two.

#include <cstdint>
#include <cstring>

#include <glm/vec3.hpp>

/// FNV-1a over the bytes of 32-bit words: the checks' hash.
struct StateHash {
    uint32_t h = 2166136261u;
    void Add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 16777619u;
        }
    }
    void Add(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(bits);
    }
    void Add(int32_t v) { Add(static_cast<uint32_t>(v)); }
    void Add(uint64_t v) {
        Add(static_cast<uint32_t>(v));
        Add(static_cast<uint32_t>(v >> 32));
    }
    void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

struct RunState {
    uint32_t seed = 0;   ///< the shared generator's last seed
    uint64_t draws = 0;  ///< numbers drawn from it since
    int32_t phase = 0;   ///< the game manager's phase
    int32_t craftState = -9;
    float craftX = 0, craftY = 0, craftZ = 0;
    float speedX = 0, speedY = 0, speedZ = 0;
    float shield = 0, heat = 0, hoard = 0;
    int32_t hoarded = 0;
    int64_t money = 0;
    float cameraX = 0, cameraY = 0, cameraZ = 0;

    static RunState Read();
    /// Every field folded into one number (FNV-1a over the fields' bits).
    uint32_t Digest() const;
    /// The check a record keeps for a frame: the digest folded into 4 bits.
    uint8_t Check() const;
};
