#pragma once
// The game's message bus. A component registers as observer of a name; a post
// of that name is delivered at once, in registration order, to every live
// observer: on the observer's scene object every component handler with that
// name runs (handlers by name, see platform/Message.h). Dead observers are
// skipped and pruned after the walk. The center creates itself on first use.
//
// Handlers may post (posts nest); they do not add or remove observers of the
// name being delivered (the walk goes over a copy of the list, so if one did,
// it would take effect from the next post).
//
// Names are the constants of core/Notifications.h; no other text is a name.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Notification.h"
#include "core/Notifications.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class NotificationBus : public zx::Component {
public:
    static zx::Ref<NotificationBus> instance;
    std::unordered_map<std::string, std::vector<zx::Ref<zx::Component>>> notifications;

    /// The center, created (with its own scene object) if there is none.
    static NotificationBus* Instance();

    static void AddObserver(zx::Component* observer, NotificationName name);
    static void RemoveObserver(zx::Component* observer, NotificationName name);
    static void PostNotification(zx::Component* sender, NotificationName name);
    static void PostNotification(zx::Component* sender, NotificationName name,
                                 const Hashtable& data);
    static void PostNotification(const Notification& notification);

    /// Observers registered for a name, dead ones included until the next post (tests).
    static size_t ObserverCount(NotificationName name);
    static bool HasList(NotificationName name);

    void OnApplicationQuit() override;
};
