#pragma once
// The platform switch for local notifications. Neither the phone plugin nor
// the desktop offers them yet, so there is nothing to switch to.

#include <string>

class ToolsWrapper {
public:
    ToolsWrapper() = delete;

    static void AddNotification(const std::string& /*aTitle*/, const std::string& /*aBody*/,
                                const std::string& /*aCancelLabel*/,
                                const std::string& /*aFirstLabel*/,
                                const std::string& /*aSecondLabel*/) {}
};
