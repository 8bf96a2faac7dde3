#pragma once
// The flight's control, taught on screen: a touch point that presses, holds and
// slides side to side over two lines, "HOLD to sink and abduct" and "LET GO to
// climb - DRAG to steer".
//
// A run teaches when the profile still has its tutorial to show (a new profile,
// or after "reset tutorial") and this process has not yet seen the player
// abduct something: the hint then shows from the launch until the first
// abduction. In every run it also comes back once a flight has gone
// kIdleReturnSeconds without any touch, and leaves at the next touch.
//
// One hint lives in every run template; it reads the run's craft each frame.

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class PlayerCraft;
namespace zx {
class SceneObject;
class SpriteRenderer;
class TextMesh;
}  // namespace zx

class ControlHint : public zx::Component {
public:
    /// Seconds of flight without a touch after which the hint comes back.
    static constexpr float kIdleReturnSeconds = 4.0f;
    /// Seconds of the fade in and out.
    static constexpr float kFadeSeconds = 0.3f;
    /// One press, slide and release of the touch point, in seconds.
    static constexpr float kCycleSeconds = 3.0f;
    /// How far the touch point slides to each side, in menu units.
    static constexpr float kSlide = 1.3f;

    static zx::Ref<ControlHint> instance;
    /// The player has abducted something while the hint taught in this process.
    static bool taughtThisSession;

    zx::Ref<zx::SceneObject> hintRoot;   ///< everything that shows and hides
    zx::Ref<zx::SceneObject> finger;     ///< the touch point that presses and slides
    zx::Ref<zx::SpriteRenderer> ripple;  ///< the ring that spreads while it presses
    zx::Ref<zx::SceneObject> arrows;     ///< the steering arrows beside the touch point
    /// This run teaches: shown from the launch until the first abduction.
    bool teaching = false;
    /// 0 hidden .. 1 fully shown.
    float visibility = 0.0f;
    /// Time into the touch point's animation while shown.
    float cycleTime = 0.0f;

    /// "Reset tutorial": the next run teaches again.
    static void ForgetTaught() { taughtThisSession = false; }
    /// True while any of the hint can be seen.
    bool IsShowing() const { return visibility > 0.0f; }
    /// True when the hint wants to be on screen for the craft as it is now.
    bool WantsToShow(const PlayerCraft* craft) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DecideTeaching();
    void Animate(float dt);
    void ApplyVisibility();

    struct Faded {
        zx::Ref<zx::SpriteRenderer> sprite;
        zx::Ref<zx::TextMesh> text;
        glm::vec4 color{1.0f};
    };
    std::vector<Faded> faded_;
    float rippleAlpha_ = 1.0f;
};
