/*
 * Reads payload entries as an integer or as text whatever type was boxed. Both getters check Has
 * first, which also covers a message without payload, then try the variant's types in turn and
 * leave float for last.
 */
#include "core/Notification.h"

#include <charconv>

int32_t Notification::GetInt(const std::string& key, int32_t fallback) const {
    if (!Has(key)) {
        return fallback;
    }
    const Boxed& v = data->at(key);
    if (const auto* i = std::get_if<int32_t>(&v)) {
        return *i;
    }
    if (const auto* l = std::get_if<int64_t>(&v)) {
        return static_cast<int32_t>(*l);
    }
    if (const auto* s = std::get_if<std::string>(&v)) {
        int32_t out = fallback;
        auto [ptr, ec] = std::from_chars(s->data(), s->data() + s->size(), out);
        // The whole string must be a number that fits: "12" gives 12, while "12a", an empty string
        // or an overflowing value gives the fallback.
        return ec == std::errc() && ptr == s->data() + s->size() ? out : fallback;
    }
    if (const auto* b = std::get_if<bool>(&v)) {
        return *b ? 1 : 0;
    }
    // The fraction is cut off, not rounded: 2.9 gives 2.
    return static_cast<int32_t>(std::get<float>(v));
}

std::string Notification::GetString(const std::string& key) const {
    if (!Has(key)) {
        return {};
    }
    const Boxed& v = data->at(key);
    if (const auto* s = std::get_if<std::string>(&v)) {
        return *s;
    }
    if (const auto* i = std::get_if<int32_t>(&v)) {
        return std::to_string(*i);
    }
    if (const auto* l = std::get_if<int64_t>(&v)) {
        return std::to_string(*l);
    }
    if (const auto* b = std::get_if<bool>(&v)) {
        return *b ? "True" : "False";
    }
    // Floats get six decimals: 1.5 becomes "1.500000".
    return std::to_string(std::get<float>(v));
}
