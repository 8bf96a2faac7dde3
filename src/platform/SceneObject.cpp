/*
 * Keeps a node's active state and components in step with its Scene. A change of the active flag
 * or the parent ends in RefreshActive, which tells the Scene and then walks down the subtree.
 * Attach reports each new component once the node owns it.
 */
#include "platform/SceneObject.h"

#include <set>

#include "platform/Scene.h"

namespace zx {

Tag& Tag::operator=(std::string_view text) {
    if (text.empty()) {
        text_ = nullptr;
        return *this;
    }
    // Never freed: tags are few, and objects destroyed at exit still read theirs.
    static auto* kept = new std::set<std::string, std::less<>>();
    auto found = kept->find(text);
    if (found == kept->end()) {
        found = kept->emplace(text).first;
    }
    // Set nodes don't move when others are inserted, so this pointer stays good as more tags
    // arrive.
    text_ = &*found;
    return *this;
}

SceneObject::SceneObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), handle_(HandleTable::Acquire()) {}

SceneObject::~SceneObject() {
    // Components are destroyed first, while the handle is still held.
    components_.clear();
    HandleTable::Release(handle_);
}

void SceneObject::RefreshActive() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    // Children take only this flag from above, so an unchanged value ends the walk.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    scene_->OnActivationChanged(*this);
    for (Transform* child : transform_.children()) {
        child->gameObject().RefreshActive();
    }
}

void SceneObject::OnParentChanged() {
    RefreshActive();
}

void SceneObject::Attach(std::unique_ptr<Component> component, uint8_t frameHooks) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->hooks_ = frameHooks;
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(raw);
}

int SceneObject::SendMessage(std::string_view name, const Message* argument) {
    int handled = 0;
    // A handler may add components: the fixed count leaves them out, and indexing survives the
    // vector's reallocation.
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) {
            continue;
        }
        const MessageTable* table = c->GetMessageTable();
        if (table == nullptr) {
            continue;
        }
        if (const MessageHandler* handler = table->Find(name)) {
            (*handler)(*c, argument);
            ++handled;
        }
    }
    return handled;
}

}  // namespace zx
