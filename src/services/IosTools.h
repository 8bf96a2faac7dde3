#pragma once
// The iOS counterparts of PhoneTools. This build has no iOS side: every
// call answers with a fixed value or does nothing.

#include <cstdint>
#include <string>

#include "services/PhoneTools.h"

class IosTools {
public:
    IosTools() = delete;

    enum class ImpactFeedback : int32_t { Light = 0, Midium = 1, Heavy = 2 };

    static bool GetNetworkAvailability() { return true; }
    static std::string GetCountryCode() { return {}; }
    static std::string GetLanguageCode() { return {}; }
    static int64_t GetFreeMemory() { return 0; }
    static std::string GetProductSKU(const std::string& /*aProduct*/) { return {}; }
    /// Leaves `result` as it was.
    static void GetProductSKU(const std::string& /*aProduct*/, std::string& /*result*/) {}
    static std::string GetGameCenterID(const std::string& /*aID*/) { return {}; }
    static void CallFacebook() {}
    static void AddNotification(const std::string& /*aTitle*/, const std::string& /*aBody*/,
                                const std::string& /*aCancelLabel*/,
                                const std::string& /*aFirstLabel*/,
                                const std::string& /*aSecondLabel*/) {}
    static void ShareMedia(const std::string& /*text*/, const std::string& /*theUrl*/) {}
    static void ShareMedia(const std::string& /*text*/, const std::string& /*theUrl*/,
                           const ScreenImage& /*texture*/) {}
    static void InAppRateSystem() {}
    static void Impact(ImpactFeedback /*feedback*/) {}
};
