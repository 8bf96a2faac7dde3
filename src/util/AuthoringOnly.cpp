/*
 * Deactivates its own object from Awake; the object is kept, not destroyed.
 */
#include "util/AuthoringOnly.h"

#include "platform/SceneObject.h"

void AuthoringOnly::Awake() {
    gameObject().SetActive(false);
}
