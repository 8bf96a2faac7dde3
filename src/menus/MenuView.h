#pragma once
// The camera that draws the menus, and the measure of the screen they lie on.
//
// One menu unit is 100 virtual pixels on every screen: the view keeps the width of
// a 3:4 screen at the size set in the editor (7.68 units) and a taller screen shows
// more above and below. The tall-screen rules (notched phones, aspect 0.45 .. 0.51)
// set `isIphoneX` and choose the size the layouts' own tables are given for
// (`designSize`): positions from such tables (the HUD's counters, the offsets, the
// aspect-scaled pivots) are scaled by `DesignScale()` so they keep their place on
// the screen. Everything else keeps to its edge (`Edge`): what sits at the top of
// the 3:4 layout stays at the top, what sits at the bottom stays at the bottom, the
// middle stays centred, and the top and bottom keep clear of the safe area.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class MenuView : public zx::Component {
public:
    struct ViewSizeInfo {
        float width = 0.0f;   ///< world units
        float height = 0.0f;  ///< world units
    };
    /// Which edge of the screen a menu object keeps to.
    enum class Edge { Middle, Top, Bottom };

    /// Half the height of the 3:4 screen in menu units (the editor's size).
    static constexpr float kDesignHalfHeight = 5.12f;
    static constexpr float kPixelsPerUnit = 100.0f;

    static bool isIphoneX;
    /// The orthographic size the tall-screen rules chose for this screen (the editor's
    /// 5.12 elsewhere): the size the layouts' tables are given for.
    static float designSize;
    zx::Transform* ownTransform = nullptr;
    zx::Ref<zx::Camera> camera;
    ViewSizeInfo viewSize;

    /// Measures the view at the current size, then adapts the size to the screen and
    /// the tall-screen rules to the main camera's aspect ratio (width / height).
    void SetViewSize();

    // --- the screen's measure, in menu units ----------------------------------
    /// Half the screen's height (5.12 at 3:4).
    static float HalfHeight();
    /// From the units of a layout table given for `designSize` to menu units.
    static float DesignScale() { return HalfHeight() / designSize; }
    /// How far an object kept to `edge` moves from its place in the 3:4 layout: the
    /// extra height, less the safe area's inset at that edge when `clearOfInsets`.
    static float EdgeShift(Edge edge, bool clearOfInsets = true);
    /// Where a y of the 3:4 layout goes on this screen: beyond the 3:4 edges (a hidden
    /// pivot's place) it stays as far beyond this screen's edges, so nothing it carries
    /// shows; on the screen it moves with its edge.
    static float PlaceY(float y, Edge edge, bool clearOfInsets = true);

    void Awake() override;
    void Start() override;
    /// Measures again whenever the screen changes shape.
    void Update() override;

private:
    float editorSize_ = 0.0f;  ///< the size set in the editor: the view of a 3:4 screen
    uint32_t measuredAt_ = 0;  ///< the screen revision of the last measure
    bool measured_ = false;
    bool lastTall_ = false;
    float lastDesignSize_ = 0.0f;
};
