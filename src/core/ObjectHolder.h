#pragma once
// Keeps a scene object together with its transform, its optional mesh
// renderer and animation components and its controlling component of type T.
// The holder does not own the object: destroying it is the creator's business.

#include "platform/Animation.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

template <class T>
class ObjectHolder {
public:
    zx::Ref<zx::SceneObject> object;
    zx::Transform* transform = nullptr;  ///< valid while object is
    zx::Ref<zx::MeshRenderer> meshRender;
    zx::Ref<zx::Animation> animation;
    zx::Ref<T> scriptRef;

    ObjectHolder() = default;
    explicit ObjectHolder(zx::SceneObject* object) { Assign(object); }

    void Assign(zx::SceneObject* target) {
        object = target;
        transform = target ? &target->transform() : nullptr;
        meshRender = target ? target->GetComponent<zx::MeshRenderer>() : nullptr;
        animation = target ? target->GetComponent<zx::Animation>() : nullptr;
        scriptRef = target ? target->template GetComponent<T>() : nullptr;
    }

    /// The controlling component, or nullptr when the object is gone.
    T* script() const { return scriptRef.get(); }
    bool IsEmpty() const { return !object; }
};
