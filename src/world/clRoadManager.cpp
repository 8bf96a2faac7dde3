/*
 * Builds a strip of road blocks from a template and processes them each frame. Awake generates the
 * blocks and publishes the shared instance, Start then hides the strip, and Show and Hide reach it
 * through that instance. The scroll speed, block length and birth and death lines are static, so
 * they can be read before a road exists.
 */
#include "world/clRoadManager.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "world/clRoadBlock.h"

int32_t clRoadManager::ROAD_BLOCK_COUNT = 18;
float clRoadManager::scrollSpeed = 0.0f;
float clRoadManager::roadBlockLength = 7.2f;
// 17 blocks of 7.2 less half a block is 118.8, which is what ComputeLines gets for 18 blocks; the
// death line is -10.8 both ways. A new default length or count must be carried into these
// literals, or the lines shift once the road is built.
float clRoadManager::roadBirthZ = 17 * 7.2f - 7.2f * 0.5f;
float clRoadManager::roadDeathZ = -7.2f - 7.2f * 0.5f;
zx::Ref<clRoadManager> clRoadManager::instance;
int32_t clRoadManager::spawningRoadBlockIndex = 0;
int32_t clRoadManager::roadIndexAheadOfPlayer = 0;
int32_t clRoadManager::currentRoad = 0;
bool clRoadManager::noPropsMode = false;
bool clRoadManager::noFencesMode = false;

glm::vec3 clRoadManager::GetRoadBlockPositionForIndex(int32_t index) {
    return {0.0f, 0.0f, roadBlockLength * static_cast<float>(index)};
}

void clRoadManager::ComputeLines() {
    roadBirthZ = GetRoadBlockPositionForIndex(ROAD_BLOCK_COUNT - 1).z - roadBlockLength * 0.5f;
    roadDeathZ = -roadBlockLength - roadBlockLength * 0.5f;
}

void clRoadManager::Hide() {
    if (clRoadManager* road = instance.get()) {
        road->gameObject().SetActive(false);
    }
}

void clRoadManager::Show() {
    if (clRoadManager* road = instance.get()) {
        road->gameObject().SetActive(true);
    }
}

void clRoadManager::Awake() {
    GenerateRoad();
}

void clRoadManager::Start() {
    // Start runs after Awake, so GenerateRoad has already set the instance that Hide looks up.
    Hide();
}

void clRoadManager::GenerateRoad() {
    // Slots not filled below stay null, which is why the loops over roadBlocks test each entry.
    roadBlocks = {};
    // The arrays hold 18; a larger count must not write past them.
    const int32_t count = std::clamp(ROAD_BLOCK_COUNT, 0, static_cast<int32_t>(roadBlocks.size()));
    for (int32_t i = 0; i < count; ++i) {
        roadBlockPositions[static_cast<size_t>(i)] = GetRoadBlockPositionForIndex(i);
    }
    ComputeLines();
    for (int32_t i = 0; i < count; ++i) {
        zx::SceneObject* copy = zx::Templates::Instantiate(roadBlockTemplate, &transform());
        clRoadBlock* block = copy ? copy->GetComponent<clRoadBlock>() : nullptr;
        if (copy != nullptr) {
            copy->SetName("Road " + std::to_string(i));
            copy->transform().SetLocalPosition(roadBlockPositions[static_cast<size_t>(i)]);
            const float z = copy->transform().localPosition().z;
            if (z > 0.0f && z < 6.0f) {
                roadIndexAheadOfPlayer = i;
            }
        }
        // A copy that is missing or has no clRoadBlock ends the build; the blocks made before it
        // stay in use.
        if (block == nullptr) {
            zx::Log::Line("ERROR: Unable to generate road at index: " + std::to_string(i));
            break;
        }
        block->id = i;
        roadBlocks[static_cast<size_t>(i)] = block;
    }
    instance = this;
    currentState = IDLE;
}

void clRoadManager::StartScrolling() {
    currentState = SCROLLING;
    scrollSpeed = cDEFAULT_ROAD_SCROLL_SPEED;
    for (auto& block : roadBlocks) {
        if (block) {
            block->StartScrolling();
        }
    }
}

// Changes the speed alone, not currentState or the blocks. A mode other than DASH or NORMAL leaves
// the speed as it was.
void clRoadManager::SetScrollMode(int32_t mode) {
    if (mode == DASH) {
        scrollSpeed = cDASHING_ROAD_SCROLL_SPEED;
    } else if (mode == NORMAL) {
        scrollSpeed = cDEFAULT_ROAD_SCROLL_SPEED;
    }
}

void clRoadManager::StopScrolling() {
    currentState = IDLE;
    scrollSpeed = 0.0f;
    for (auto& block : roadBlocks) {
        if (block) {
            block->StopScrolling();
        }
    }
}

void clRoadManager::SetDefaultRoadMode() {
    StartScrolling();
    noPropsMode = false;
    noFencesMode = false;
}

void clRoadManager::Update() {
    for (auto& block : roadBlocks) {
        if (block) {
            block->Process();
        }
    }
}
