#pragma once
// A node of the scene: a name, an active flag, a layer, a tag, a transform
// and an ordered list of components. Objects are created and destroyed only
// through the Scene; everything else holds them through Ref<SceneObject>.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace zx {

class Scene;

/// An object's tag ("MainCamera"): text compared and set like a string, kept as one
/// pointer to a copy shared by every object with that tag (a scene holds tens of
/// thousands of objects, nearly all untagged).
class Tag {
public:
    Tag() = default;
    Tag(std::string_view text) { *this = text; }
    Tag& operator=(std::string_view text);
    std::string_view text() const { return text_ != nullptr ? std::string_view(*text_) : ""; }
    operator std::string_view() const { return text(); }
    bool operator==(std::string_view other) const { return text() == other; }
    bool operator==(const char* other) const { return text() == other; }

private:
    const std::string* text_ = nullptr;
};

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Handle GetHandle() const { return handle_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object and, through it, its subtree.
    void SetActive(bool active) {
        if (activeSelf_ != active) {
            activeSelf_ = active;
            RefreshActive();
        }
    }

    Tag tag;

    bool IsDestroyed() const { return destroyed_; }

    // --- components --------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), FrameHooksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    /// This object's component, else the first found in its subtree (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    /// This object's component, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls every handler named `name` on this object's components, in component order.
    /// Returns how many handlers ran.
    int SendMessage(std::string_view name, const Message* argument = nullptr);

private:
    friend class Scene;
    friend class Transform;
    SceneObject(Scene* scene, std::string name);

    void Attach(std::unique_ptr<Component> component, uint8_t frameHooks);
    void OnParentChanged();
    void RefreshActive();

    Scene* scene_;
    std::string name_;
    Handle handle_;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;

public:
    // Beside the flags, where it fills their padding: a scene holds tens of thousands
    // of objects.
    int layer = 0;
};

inline Transform& Component::transform() const {
    return owner_->transform();
}

}  // namespace zx
