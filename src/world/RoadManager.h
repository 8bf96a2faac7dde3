#pragma once
// The looping road strip: 18 blocks of 7.2 units laid end to end along the
// flight axis. While it scrolls the strip moves towards the viewer; a block
// that passes the death line behind the viewer is re-dressed and re-enters at
// the birth line at the far end, so the strip never ends.
//
// The game builds the road with its scene object and hides it at once; the
// ladder only needs its birth line, which holds its value even before the road
// exists. Show, scroll and the modes are there for a caller that wants a road.

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class RoadBlock;

class RoadManager : public zx::Component {
public:
    enum RoadState {
        Idle = 0,       ///< the blocks stand still
        Scrolling = 1,  ///< the blocks move at scrollSpeed
    };
    enum ScrollMode {
        Normal = 0,
        Dash = 1,
    };

    static constexpr float kDefaultRoadScrollSpeed = -4.0f;
    static constexpr float kDashingRoadScrollSpeed = -5.0f;
    static int32_t kRoadBlockCount;
    /// Units per second, negative towards the viewer; 0 when stopped.
    static float scrollSpeed;
    /// z at which a recycled block re-enters: the last block's position less half
    /// a block. It already holds that value before the road is built, so the
    /// ladder stands in the same place with or without a road.
    static float roadBirthZ;
    /// z at or below which a block is recycled.
    static float roadDeathZ;
    static float roadBlockLength;
    static zx::Ref<RoadManager> instance;
    static int32_t spawningRoadBlockIndex;  ///< the block recycled last
    static int32_t roadIndexAheadOfPlayer;  ///< the block whose z lies in (0, 6)
    static int32_t currentRoad;             ///< the previous roadIndexAheadOfPlayer
    static bool noPropsMode;                ///< recycled blocks get no extra prop, no building
    static bool noFencesMode;               ///< recycled blocks get no fence

    /// The template path of one road block.
    std::string roadBlockTemplate = "World/RoadBlock";
    std::array<zx::Ref<RoadBlock>, 18> roadBlocks;
    std::array<glm::vec3, 18> roadBlockPositions{};
    RoadState currentState = Idle;

    static glm::vec3 GetRoadBlockPositionForIndex(int32_t index);
    static RoadManager* GetInstance() { return instance.get(); }
    /// Sets the birth and death lines from the block layout.
    static void ComputeLines();
    static void Hide();
    static void Show();

    /// Builds the strip from the block template; the road's creation does it.
    void GenerateRoad();
    void StartScrolling();
    /// DASH or NORMAL; any other value changes nothing.
    void SetScrollMode(int32_t mode);
    void StopScrolling();
    void SetDefaultRoadMode();
    void GameOverEvent() {}

    void Awake() override;
    void Start() override;
    void Update() override;
};
