#pragma once
// The boot splash: stays on screen exactly as long as the loader exists.

#include "platform/Component.h"

class SplashScreen : public zx::Component {
public:
    static constexpr const char* kLoaderPath = "/Loader";
    void Update() override;
};
