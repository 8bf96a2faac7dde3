#include "world/clRoadManager.h"

int32_t clRoadManager::ROAD_BLOCK_COUNT = 18;
float clRoadManager::scrollSpeed = 0.0f;
float clRoadManager::roadBlockLength = 7.2f;
float clRoadManager::roadBirthZ = 17 * 7.2f - 7.2f * 0.5f;
float clRoadManager::roadDeathZ = -7.2f - 7.2f * 0.5f;
zx::Ref<clRoadManager> clRoadManager::instance;

glm::vec3 clRoadManager::GetRoadBlockPositionForIndex(int32_t index) {
    return {0.0f, 0.0f, roadBlockLength * static_cast<float>(index)};
}

void clRoadManager::ComputeLines() {
    roadBirthZ = GetRoadBlockPositionForIndex(ROAD_BLOCK_COUNT - 1).z - roadBlockLength * 0.5f;
    roadDeathZ = -roadBlockLength - roadBlockLength * 0.5f;
}
