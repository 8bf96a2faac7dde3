#pragma once
// The points and tokens counters of a run. They belong to the flight: hidden
// on the launch screen and under its menus, they slide in with the run's
// progress strip at the launch, in a quarter of a second, and out again at
// game over; their x follows the screen's shape so they sit in the corners of
// any phone. The run's progress panel goes with them at game over.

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

    float kPositionYOut = 5.8f;
    float kPositionYIn = 4.44f;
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
};
