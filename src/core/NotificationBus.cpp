#include "core/NotificationBus.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"

zx::Ref<NotificationBus> NotificationBus::pInstance;

NotificationBus* NotificationBus::Instance() {
    if (!pInstance) {
        zx::SceneObject* object = zx::Scene::Get().CreateObject("Notification Center");
        pInstance = object->AddComponent<NotificationBus>();
    }
    return pInstance.get();
}

void NotificationBus::AddObserver(zx::Component* aObserver, NotificationName aName) {
    NotificationBus* center = Instance();
    if (aName.Empty()) {
        zx::Log::Line("Null name specificed for notification in AddObserver.");
        return;
    }
    auto& list = center->pNotifications[aName.Str()];
    zx::Ref<zx::Component> ref(aObserver);
    if (std::find(list.begin(), list.end(), ref) == list.end()) {
        list.push_back(ref);
    }
}

void NotificationBus::RemoveObserver(zx::Component* aObserver, NotificationName aName) {
    NotificationBus* center = Instance();
    auto it = center->pNotifications.find(aName.Str());
    if (it == center->pNotifications.end()) {
        return;
    }
    auto& list = it->second;
    zx::Ref<zx::Component> ref(aObserver);
    list.erase(std::remove(list.begin(), list.end(), ref), list.end());
    if (list.empty()) {
        center->pNotifications.erase(it);
    }
}

void NotificationBus::PostNotification(zx::Component* aSender, NotificationName aName) {
    PostNotification(Notification(aSender, aName));
}

void NotificationBus::PostNotification(zx::Component* aSender, NotificationName aName,
                                       const Hashtable& aData) {
    PostNotification(Notification(aSender, aName, aData));
}

void NotificationBus::PostNotification(const Notification& aNotification) {
    NotificationBus* center = Instance();
    if (aNotification.pName.empty()) {
        zx::Log::Line("Null name sent to PostNotification.");
        return;
    }
    auto it = center->pNotifications.find(aNotification.pName);
    if (it == center->pNotifications.end()) {
        zx::Log::Line("Notify list not found in PostNotification: " + aNotification.pName);
        return;
    }
    const std::vector<zx::Ref<zx::Component>> observers = it->second;
    std::vector<zx::Ref<zx::Component>> dead;
    for (const zx::Ref<zx::Component>& observer : observers) {
        zx::Component* target = observer.get();
        if (target == nullptr || target->IsDestroyed() || target->gameObject().IsDestroyed()) {
            dead.push_back(observer);
            continue;
        }
        target->gameObject().SendMessage(aNotification.pName, &aNotification);
    }
    if (!dead.empty()) {
        // Look the list up again: a handler may have changed the table.
        auto again = center->pNotifications.find(aNotification.pName);
        if (again != center->pNotifications.end()) {
            auto& list = again->second;
            for (const auto& d : dead) {
                list.erase(std::remove(list.begin(), list.end(), d), list.end());
            }
        }
    }
}

size_t NotificationBus::ObserverCount(NotificationName aName) {
    auto& table = Instance()->pNotifications;
    auto it = table.find(aName.Str());
    return it == table.end() ? 0 : it->second.size();
}

bool NotificationBus::HasList(NotificationName aName) {
    return Instance()->pNotifications.count(aName.Str()) != 0;
}

void NotificationBus::OnApplicationQuit() {
    pInstance = nullptr;
}
