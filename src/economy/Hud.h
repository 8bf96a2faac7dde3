#pragma once
// The points and tokens counters of a run. They belong to the flight: hidden
// on the launch screen and under its menus, they slide in with the run's
// progress strip at the launch, in a quarter of a second, and out again at
// game over; their x follows the screen's shape so they sit in the corners of
// any phone. The run's progress panel goes with them at game over.
//
// The tables below are given for the tall-screen rules' view of the menu camera;
// the menu view keeps its width, so the counters are placed at the same point of
// the screen (scaled by the design scale), never nearer the sides than on a 3:4
// screen, and below the safe area's top inset. A screen that changes shape places
// them again.

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zx {
class TextMesh;
class Transform;
}  // namespace zx

class Hud : public zx::Component {
public:
    enum class PrgCtrl : int32_t { Null = 0, In = 1, Idle = 2, Out = 3 };

    class Entry {
    public:
        zx::Transform* transform = nullptr;
        zx::Ref<zx::TextMesh> value;
        int32_t number = -1;
        /// Says what the counter counts; it follows the number's width.
        zx::Ref<zx::TextMesh> caption;
        /// Seconds left of the pulse that answers a change of the number.
        float pulse = 0.0f;
    };
    /// How long a counter swells when its number changes, and by how much.
    static constexpr float kPulseSeconds = 0.35f;
    static constexpr float kPulseScale = 0.45f;

    static constexpr float kYOut = 5.8f;
    static constexpr float kYIn = 4.44f;
    static constexpr float kTallYOut = 6.2f;  ///< on a tall screen (MenuView::isIphoneX)
    static constexpr float kTallYIn = 5.15f;
    float kPositionYOut = kYOut;
    float kPositionYIn = kYIn;
    std::array<float, 7> kPointsPosx{-3.45f, -3.05f, -2.74f, -2.72f, -2.65f, -2.55f, -2.46f};
    std::array<float, 7> kTokensPosx{3.0f, 2.6f, 2.3f, 2.3f, 2.2f, 2.12f, 2.05f};
    PrgCtrl prgCtrl = PrgCtrl::Null;
    float time = 0.0f;
    int32_t arIdx = 0;
    zx::Transform* ownTransform = nullptr;
    Entry points;
    Entry tokens;

    Hud();

    /// The screen-shape class of a width / height ratio (0 .. 6).
    static int32_t ShapeClass(float aspect);

    void UpdateValues();
    /// Shows the counters and slides them in (the launch).
    void Show();
    /// Show on the run's HUD, if there is one.
    static void ShowRunHud();
    /// Slides the counters out (from where they are, if still sliding in) and the
    /// run's progress panel with them, so nothing of the HUD lies under the
    /// end-of-run popups.
    void Hide();
    /// Hide on the run's HUD, if there is one.
    static void HideRunHud();
    void Enabled(bool /*aEnabled*/) {}

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceY(float y);
    void SetCountersActive(bool active);
    void PulseStep(Entry& e, float dt);
    /// Picks the class and the rows for this screen and puts the counters in their
    /// column; a changed screen reads the tall-screen flag again.
    void Layout(bool screenChanged);

    float outY_ = 0.0f;  ///< the hidden and shown rows on this screen, in menu units
    float inY_ = 0.0f;
    uint32_t placedAt_ = 0;
    bool started_ = false;
};
