#pragma once
// One message of the notification bus: who posted it, its name (which is also
// the name of the handler that receives it) and an optional key-value payload.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/Component.h"
#include "platform/Message.h"
#include "platform/Ref.h"

/// A boxed payload value.
using Boxed = std::variant<int32_t, int64_t, float, bool, std::string>;
/// Payload: string keys, boxed values.
using Hashtable = std::unordered_map<std::string, Boxed>;

class Notification : public zx::Message {
public:
    zx::Ref<zx::Component> pSender;
    std::string pName;
    std::optional<Hashtable> pData;

    Notification() = default;
    Notification(zx::Component* aSender, std::string aName)
        : pSender(aSender), pName(std::move(aName)) {}
    Notification(zx::Component* aSender, std::string aName, Hashtable aData)
        : pSender(aSender), pName(std::move(aName)), pData(std::move(aData)) {}

    bool Has(const std::string& key) const { return pData && pData->count(key) != 0; }
    /// The entry as an integer: ints directly, strings parsed; `fallback` when absent or not a
    /// number.
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    /// The entry as text: strings directly, numbers written in decimal; empty when absent.
    std::string GetString(const std::string& key) const;
};
