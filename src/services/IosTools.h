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

    static bool mGetNetworkAvailability() { return true; }
    static std::string mGetCountryCode() { return {}; }
    static std::string mGetLanguageCode() { return {}; }
    static int64_t mGetFreeMemory() { return 0; }
    static std::string mGetProductSKU(const std::string& /*aProduct*/) { return {}; }
    /// Leaves `result` as it was.
    static void mGetProductSKU(const std::string& /*aProduct*/, std::string& /*result*/) {}
    static std::string mGetGameCenterID(const std::string& /*aID*/) { return {}; }
    static void mCallFacebook() {}
    static void mAddNotification(const std::string& /*aTitle*/, const std::string& /*aBody*/,
                                 const std::string& /*aCancelLabel*/,
                                 const std::string& /*aFirstLabel*/,
                                 const std::string& /*aSecondLabel*/) {}
    static void mShareMedia(const std::string& /*text*/, const std::string& /*theUrl*/) {}
    static void mShareMedia(const std::string& /*text*/, const std::string& /*theUrl*/,
                            const ScreenImage& /*texture*/) {}
    static void mInAppRateSystem() {}
    static void Impact(ImpactFeedback /*feedback*/) {}
};
