#pragma once
// A floating text message ("FULL", "SHIELD LOW", "NEW BEST"): when activated it
// pops in (grows past its size and settles), fades in, floats upwards, starts
// fading out after `fadeOutTime` and removes itself after `lifeTime`.
// Until it is activated it stays transparent and still.
//
// Floating texts never overlap: each one takes a row of the feedback band, the
// free row nearest to where it was put, and the oldest text gives its row up
// when every row is taken.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "menus/MenuColorFader.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TextMesh.h"

class TextParticle : public zx::Component {
public:
    static constexpr int32_t kStateIdle = 0;
    static constexpr int32_t kStateActive = 1;
    static constexpr int32_t kStateDead = 2;

    float lifeTime = 2.5f;               ///< seconds from activation to removal
    float fadeOutTime = 2.0f;            ///< seconds from activation to the start of the fade-out
    float riseSpeed = 0.06f;             ///< units per second it floats upwards
    float popTime = 0.25f;               ///< seconds of the pop-in
    float popOvershoot = 0.35f;          ///< extra scale at the height of the pop
    zx::Ref<zx::TextMesh> txtText;       ///< unset: the own text
    zx::Ref<MenuColorFader> colorFader;  ///< unset: the own fader
    float elapsedTime = 0.0f;
    int32_t currentState = kStateIdle;
    bool hasfadedOut = false;

    /// The rows of the feedback band (menu units, from the screen's centre):
    /// apart by more than a title's height with its pop and its rise.
    static constexpr std::array<float, 3> kRows = {3.0f, 2.35f, 1.7f};

    void Activate();
    void ActivateWithText(const std::string& text);
    /// The row this text holds (an index into kRows), -1 before its activation.
    int32_t row() const { return row_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Takes the free row nearest to the text's place, or the oldest text's row.
    void TakeRow();
    void Finish();

    glm::vec3 restScale_{1.0f};
    int32_t row_ = -1;
    /// The texts that hold a row, oldest first.
    static std::vector<zx::Ref<TextParticle>> live_;
};
