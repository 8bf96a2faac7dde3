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
    std::string name;
    std::optional<Hashtable> data;

    Notification() = default;
    Notification(zx::Component* aSender, NotificationName aName)
        : sender(aSender), name(aName.Str()) {}
    Notification(zx::Component* aSender, NotificationName aName, Hashtable aData)
        : sender(aSender), name(aName.Str()), data(std::move(aData)) {}

    bool Has(const std::string& key) const { return data && data->count(key) != 0; }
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

    NotificationHandler(NotificationName name, void (T::*method)(const Notification&))
        : entry(name.Str(), method) {}
    NotificationHandler(NotificationName name, void (T::*method)()) : entry(name.Str(), method) {}
};

/// The handler table of a component that observes the bus (see platform/Message.h); only
/// names of core/Notifications.h go in.
template <class T>
zx::MessageTable MakeNotificationTable(const zx::MessageTable* base,
                                       std::initializer_list<NotificationHandler<T>> entries) {
    zx::MessageTable table;
    table.base = base;
    for (const auto& e : entries) {
        table.handlers.emplace_back(e.entry.name, e.entry.handler);
    }
    return table;
}
