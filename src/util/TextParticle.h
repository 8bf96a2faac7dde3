#pragma once
// A floating text message ("FULL", "SHIELD LOW", "NEW BEST"): when activated it
// pops in (grows past its size and settles), fades in, floats upwards, starts
// fading out after `fadeOutTime` and removes itself after `lifeTime`.
// Until it is activated it stays transparent and still.

#include <cstdint>
#include <string>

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
    float riseSpeed = 0.35f;             ///< units per second it floats upwards
    float popTime = 0.25f;               ///< seconds of the pop-in
    float popOvershoot = 0.35f;          ///< extra scale at the height of the pop
    zx::Ref<zx::TextMesh> txtText;       ///< unset: the own text
    zx::Ref<MenuColorFader> colorFader;  ///< unset: the own fader
    float elapsedTime = 0.0f;
    int32_t currentState = kStateIdle;
    bool hasfadedOut = false;

    void Activate();
    void ActivateWithText(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    glm::vec3 restScale_{1.0f};
};
