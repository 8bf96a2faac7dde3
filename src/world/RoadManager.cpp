/*
 * Builds the strip of road blocks from a template, keeps the scroll state they share in statics,
 * and steps them. Awake generates the strip and Start hides it. Update calls Process on the blocks
 * whatever the manager's own state is; a block moves only while its own state is Scrolling, which
 * StartScrolling and StopScrolling set along with the speed.
 */
#include "world/RoadManager.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "world/RoadBlock.h"

int32_t RoadManager::kRoadBlockCount = 18;
float RoadManager::scrollSpeed = 0.0f;
float RoadManager::roadBlockLength = 7.2f;
// These two repeat the sums of ComputeLines for 18 blocks of 7.2: 122.4 - 3.6 = 118.8 and -7.2 -
// 3.6 = -10.8. Change them together with the count and the length, or the lines will shift once
// the road is built.
float RoadManager::roadBirthZ = 17 * 7.2f - 7.2f * 0.5f;
float RoadManager::roadDeathZ = -7.2f - 7.2f * 0.5f;
zx::Ref<RoadManager> RoadManager::instance;
int32_t RoadManager::spawningRoadBlockIndex = 0;
int32_t RoadManager::roadIndexAheadOfPlayer = 0;
int32_t RoadManager::currentRoad = 0;
bool RoadManager::noPropsMode = false;
bool RoadManager::noFencesMode = false;

glm::vec3 RoadManager::GetRoadBlockPositionForIndex(int32_t index) {
    return {0.0f, 0.0f, roadBlockLength * static_cast<float>(index)};
}

void RoadManager::ComputeLines() {
    // The two lines lie block count times block length apart, 18 * 7.2 = 129.6. When block 0
    // reaches -10.8 the last block is at 111.6, so re-entry at 118.8 puts it exactly one block
    // beyond.
    roadBirthZ = GetRoadBlockPositionForIndex(kRoadBlockCount - 1).z - roadBlockLength * 0.5f;
    roadDeathZ = -roadBlockLength - roadBlockLength * 0.5f;
}

void RoadManager::Hide() {
    // Works through instance, so it does nothing until GenerateRoad has set it.
    if (RoadManager* road = instance.get()) {
        road->gameObject().SetActive(false);
    }
}

void RoadManager::Show() {
    if (RoadManager* road = instance.get()) {
        road->gameObject().SetActive(true);
    }
}

void RoadManager::Awake() {
    GenerateRoad();
}

void RoadManager::Start() {
    Hide();
}

void RoadManager::GenerateRoad() {
    roadBlocks = {};
    // The arrays hold 18; a larger count must not write past them.
    const int32_t count = std::clamp(kRoadBlockCount, 0, static_cast<int32_t>(roadBlocks.size()));
    for (int32_t i = 0; i < count; ++i) {
        roadBlockPositions[static_cast<size_t>(i)] = GetRoadBlockPositionForIndex(i);
    }
    ComputeLines();
    for (int32_t i = 0; i < count; ++i) {
        zx::SceneObject* copy = zx::Templates::Instantiate(roadBlockTemplate, &transform());
        RoadBlock* block = copy ? copy->GetComponent<RoadBlock>() : nullptr;
        if (copy != nullptr) {
            copy->SetName("Road " + std::to_string(i));
            copy->transform().SetLocalPosition(roadBlockPositions[static_cast<size_t>(i)]);
            const float z = copy->transform().localPosition().z;
            // The same window as in RoadBlock::Process. At the default length the first blocks sit
            // at 0 and 7.2, both outside it, so the index keeps its value until scrolling brings a
            // block in.
            if (z > 0.0f && z < 6.0f) {
                roadIndexAheadOfPlayer = i;
            }
        }
        if (block == nullptr) {
            zx::Log::Line("ERROR: Unable to generate road at index: " + std::to_string(i));
            // The first failure ends the build and leaves the remaining slots empty, so loops over
            // roadBlocks must test each reference.
            break;
        }
        block->id = i;
        roadBlocks[static_cast<size_t>(i)] = block;
    }
    instance = this;
    currentState = Idle;
}

void RoadManager::StartScrolling() {
    currentState = Scrolling;
    // Also resets a dash to the default speed, so SetScrollMode has to be called after this.
    scrollSpeed = kDefaultRoadScrollSpeed;
    for (auto& block : roadBlocks) {
        if (block) {
            block->StartScrolling();
        }
    }
}

// Changes the speed alone: blocks that are Idle stay where they are until StartScrolling.
void RoadManager::SetScrollMode(int32_t mode) {
    if (mode == Dash) {
        scrollSpeed = kDashingRoadScrollSpeed;
    } else if (mode == Normal) {
        scrollSpeed = kDefaultRoadScrollSpeed;
    }
}

void RoadManager::StopScrolling() {
    currentState = Idle;
    scrollSpeed = 0.0f;
    for (auto& block : roadBlocks) {
        if (block) {
            block->StopScrolling();
        }
    }
}

void RoadManager::SetDefaultRoadMode() {
    StartScrolling();
    // Randomize reads these modes, so blocks already laid keep their dressing until they are
    // recycled.
    noPropsMode = false;
    noFencesMode = false;
}

void RoadManager::Update() {
    for (auto& block : roadBlocks) {
        if (block) {
            block->Process();
        }
    }
}
