/*
 * Wraps child clouds forward along z in whole belt lengths, leaving x and y alone.
 */
#include "world/CloudBelt.h"

#include "platform/SceneObject.h"
#include "world/WorldCamera.h"

void CloudBelt::LateUpdate() {
    zx::Transform* camera = WorldCamera::Get();
    // A belt length of zero or less would keep the loop below from ending.
    if (camera == nullptr || beltLength <= 0.0f) {
        return;
    }
    const float cameraZ = camera->position().z;
    for (zx::Transform* cloud : transform().children()) {
        glm::vec3 p = cloud->position();
        if (p.z < cameraZ - behind) {
            // Repeats for a cloud several belts back: with the limit at 960 and a belt of 600, z =
            // 300 becomes 900, then 1500.
            while (p.z < cameraZ - behind) {
                p.z += beltLength;
            }
            cloud->SetPosition(p);
        }
    }
}
