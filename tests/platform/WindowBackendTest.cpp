#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/WindowBackend.h"

namespace {

/// Unsets an environment variable for the scope and restores it afterwards.
class ScopedUnset {
public:
    explicit ScopedUnset(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) {
            saved_ = v;
        }
        unsetenv(name);
    }
    ~ScopedUnset() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(WindowBackend, WithoutADisplayItRefusesAndNamesTheWaysOut) {
    ScopedUnset display("DISPLAY");
    ScopedUnset wayland("WAYLAND_DISPLAY");
    ScopedUnset driver("SDL_VIDEODRIVER");
    std::string error;
    EXPECT_EQ(zx::MakeWindowBackend(zx::WindowOptions{false}, &error), nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("--offscreen"), std::string::npos) << error;
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;

    // Offscreen needs no display; the backend is made (it opens nothing before Start).
    error.clear();
    EXPECT_NE(zx::MakeWindowBackend(zx::WindowOptions{true}, &error), nullptr) << error;
}

}  // namespace
