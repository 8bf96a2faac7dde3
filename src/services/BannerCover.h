#pragma once
// Moves the banner's cover down on tall (notched) screens, where the banner
// sits lower. It looks once the menu camera has measured the screen, then
// switches itself off.

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class BannerCover : public zx::Component {
public:
    static constexpr float kTallScreenDrop = 0.75f;  ///< menu units
    static constexpr float kGiveUpAfter = 1.0f;      ///< seconds without a tall screen

    zx::Ref<zx::SceneObject> adsCover;
    float elapsedTime = 0.0f;

    /// The menu camera's tall-screen flag; the scene data wires it to the menu
    /// camera. Unset reads as a normal screen.
    std::function<bool()> isTallScreen;

    void Update() override;
};
