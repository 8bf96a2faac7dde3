#pragma once
// The camera that draws the menus. It measures the menu view and, on tall
// notched screens, widens its orthographic size so the layout keeps clear of
// the notch; MenuOffset and the HUD read `isIphoneX`.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class MenuView : public zx::Component {
public:
    struct ViewSizeInfo {
        float width = 0.0f;   ///< world units
        float height = 0.0f;  ///< world units
    };

    static bool isIphoneX;
    zx::Transform* ownTransform = nullptr;
    zx::Ref<zx::Camera> camera;
    ViewSizeInfo viewSize;

    /// Measures the view at the current size, then adapts the size to the main
    /// camera's aspect ratio (width / height).
    void SetViewSize();

    void Awake() override;
    void Start() override;
};
