/*
 * Deactivates the component's own object from Awake, and nothing here turns it on again.
 */
#include "util/clDEBUG_DisableOnAwake.h"

#include "platform/SceneObject.h"

void clDEBUG_DisableOnAwake::Awake() {
    gameObject().SetActive(false);
}
