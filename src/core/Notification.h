#pragma once
// One message of the notification bus: who posted it, its name (which is also
// the name of the handler that receives it) and an optional key-value payload.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "core/Notifications.h"
#include "platform/Component.h"
#include "platform/Message.h"
#include "platform/Ref.h"

/// A boxed payload value.
using Boxed = std::variant<int32_t, int64_t, float, bool, std::string>;
/// Payload: string keys, boxed values.
using Hashtable = std::unordered_map<std::string, Boxed>;

class Notification : public zx::Message {
public:
    zx::Ref<zx::Component> sender;
    std::string pName;
    std::optional<Hashtable> pData;

    Notification() = default;
    Notification(zx::Component* aSender, NotificationName aName)
        : sender(aSender), pName(aName.Str()) {}
    Notification(zx::Component* aSender, NotificationName aName, Hashtable aData)
        : sender(aSender), pName(aName.Str()), pData(std::move(aData)) {}

    bool Has(const std::string& key) const { return pData && pData->count(key) != 0; }
    /// The entry as an integer: ints directly, strings parsed; `fallback` when absent or not a
    /// number.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    /// The entry as text: strings directly, numbers written in decimal; empty when absent.
    std::string GetString(const std::string& key) const;
};

/// One entry of a notification handler table: a listed name and the member function it runs.
template <class T>
struct NotificationHandler {
    zx::MessageEntry<T, Notification> entry;

    NotificationHandler(NotificationName aName, void (T::*aMethod)(const Notification&))
        : entry(aName.Str(), aMethod) {}
    NotificationHandler(NotificationName aName, void (T::*aMethod)())
        : entry(aName.Str(), aMethod) {}
};

/// The handler table of a component that observes the bus (see platform/Message.h); only
/// names of core/Notifications.h go in.
template <class T>
zx::MessageTable MakeNotificationTable(const zx::MessageTable* aBase,
                                       std::initializer_list<NotificationHandler<T>> aEntries) {
    zx::MessageTable table;
    table.base = aBase;
    for (const auto& e : aEntries) {
        table.handlers.emplace_back(e.entry.name, e.entry.handler);
    }
    return table;
}
