/*
 * Keeps a list of observers per notification name and delivers each post synchronously, so
 * PostNotification returns after the handlers have run. The static calls all go through Instance,
 * which builds the center on demand, so even a query can create it. An observer has to be added
 * before the post, since messages are not stored for later.
 */
#include "core/NotificationBus.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"

zx::Ref<NotificationBus> NotificationBus::instance;

NotificationBus* NotificationBus::Instance() {
    if (!instance) {
        zx::SceneObject* object = zx::Scene::Get().CreateObject("Notification Center");
        instance = object->AddComponent<NotificationBus>();
    }
    return instance.get();
}

void NotificationBus::AddObserver(zx::Component* observer, NotificationName name) {
    NotificationBus* center = Instance();
    if (name.Empty()) {
        zx::Log::Line("Null name specificed for notification in AddObserver.");
        return;
    }
    auto& list = center->notifications[name.Str()];
    zx::Ref<zx::Component> ref(observer);
    // Adding the same observer twice keeps one entry, so it is not served twice per post and a
    // single RemoveObserver is enough.
    if (std::find(list.begin(), list.end(), ref) == list.end()) {
        list.push_back(ref);
    }
}

void NotificationBus::RemoveObserver(zx::Component* observer, NotificationName name) {
    NotificationBus* center = Instance();
    auto it = center->notifications.find(name.Str());
    if (it == center->notifications.end()) {
        return;
    }
    auto& list = it->second;
    zx::Ref<zx::Component> ref(observer);
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
    // Dropping the empty list makes HasList false again, and a later post of this name logs that
    // no list was found.
    if (list.empty()) {
        center->notifications.erase(it);
    }
}

void NotificationBus::PostNotification(zx::Component* sender, NotificationName name) {
    PostNotification(Notification(sender, name));
}

void NotificationBus::PostNotification(zx::Component* sender, NotificationName name,
                                       const Hashtable& data) {
    PostNotification(Notification(sender, name, data));
}

void NotificationBus::PostNotification(const Notification& notification) {
    NotificationBus* center = Instance();
    if (notification.name.empty()) {
        zx::Log::Line("Null name sent to PostNotification.");
        return;
    }
    auto it = center->notifications.find(notification.name);
    if (it == center->notifications.end()) {
        zx::Log::Line("Notify list not found in PostNotification: " + notification.name);
        return;
    }
    // Copied because a handler that adds or removes observers could reallocate the vector or erase
    // its map entry, which would break a walk over the original.
    const std::vector<zx::Ref<zx::Component>> observers = it->second;
    std::vector<zx::Ref<zx::Component>> dead;
    for (const zx::Ref<zx::Component>& observer : observers) {
        zx::Component* target = observer.get();
        // Tested at each observer's turn, not up front, so one destroyed by an earlier handler of
        // this same post is skipped. The component and its scene object are checked separately.
        if (target == nullptr || target->IsDestroyed() || target->gameObject().IsDestroyed()) {
            dead.push_back(observer);
            continue;
        }
        // The message goes to the whole scene object, not just to the registered component. Two
        // components of one object registered for the same name would thus make its handlers run
        // twice per post. The payload is passed by address and belongs to the poster.
        target->gameObject().SendMessage(notification.name, &notification);
    }
    if (!dead.empty()) {
        // Look the list up again: a handler may have changed the table.
        auto again = center->notifications.find(notification.name);
        if (again != center->notifications.end()) {
            // Unlike RemoveObserver, pruning may leave an empty list in place: HasList then stays
            // true while ObserverCount gives 0.
            auto& list = again->second;
            for (const auto& d : dead) {
                list.erase(std::remove(list.begin(), list.end(), d), list.end());
            }
        }
    }
}

size_t NotificationBus::ObserverCount(NotificationName name) {
    auto& table = Instance()->notifications;
    auto it = table.find(name.Str());
    return it == table.end() ? 0 : it->second.size();
}

bool NotificationBus::HasList(NotificationName name) {
    return Instance()->notifications.count(name.Str()) != 0;
}

// After this, the next call to Instance would build a new center with no observers.
void NotificationBus::OnApplicationQuit() {
    instance = nullptr;
}
