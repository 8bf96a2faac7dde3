/*
 * Releases a component's handle when it dies and passes changes of its enabled flag to the scene.
 */
#include "platform/Component.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace zx {

Component::~Component() {
    HandleTable::Release(handle_);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored first, so the scene's handler sees the new state.
    enabled_ = enabled;
    if (owner_ != nullptr) {
        Scene::Get().OnEnabledChanged(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && owner_ != nullptr && !owner_->IsDestroyed() &&
           owner_->activeInHierarchy();
}

}  // namespace zx
