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
    zx::Ref<zx::SceneObject> pObject;
    zx::Transform* pTransform = nullptr;  ///< valid while pObject is
    zx::Ref<zx::MeshRenderer> meshRender;
    zx::Ref<zx::Animation> pAnimation;
    zx::Ref<T> pScript;

    ObjectHolder() = default;
    explicit ObjectHolder(zx::SceneObject* object) { Assign(object); }

    void Assign(zx::SceneObject* target) {
        pObject = target;
        pTransform = target ? &target->transform() : nullptr;
        meshRender = target ? target->GetComponent<zx::MeshRenderer>() : nullptr;
        pAnimation = target ? target->GetComponent<zx::Animation>() : nullptr;
        pScript = target ? target->template GetComponent<T>() : nullptr;
    }

    /// The controlling component, or nullptr when the object is gone.
    T* script() const { return pScript.get(); }
    bool IsEmpty() const { return !pObject; }
};
