#pragma once
// The boot splash: stays on screen exactly as long as the loader exists.

#include "platform/Component.h"

class SplashScreen : public zx::Component {
public:
    static constexpr const char* cLOADER_PATH = "/Loader";
    void Update() override;
};
