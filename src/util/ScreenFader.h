#pragma once
// Full-screen coloured layers over everything else, for the fades between the
// game's phases. A layer is known by its drawing depth; callers ask for the
// same fade every frame and read from the answer whether it still runs. The
// fader makes itself on first use and removes itself when no layer is left.
//
// The layers advance in Update with the menu step (0.016 s while the game is
// paused) and are drawn in the GUI pass; headless runs fade without drawing.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/TextLayout.h"
#include "platform/Texture.h"

class ScreenFader : public zx::Component {
public:
    static constexpr int kTextureWidth = 128;
    static constexpr int kTextureHeight = 128;
    static constexpr int kTextureSize = 16384;
    static constexpr const char* kWaitText = "Reaching Earth...\nPlease Wait!";

    enum class FadeState {
        Null = 0,    ///< never started
        Fading = 1,  ///< the opacity is on its way
        Done = 2,    ///< reached its end opacity and rests there
    };

    struct FadeTexture {
        glm::vec4 color{0.0f};
        std::shared_ptr<zx::Texture> t2D;  ///< 128 x 128, every pixel color
    };
    struct FadeGUIAlpha {
        float begin = 0.0f;
        float current = 0.0f;
        float end = 0.0f;
    };
    struct FadeGUI {
        int32_t depth = 0;  ///< the layer's drawing depth; layers are told apart by it
        FadeGUIAlpha alpha;
    };
    struct Fade {
        bool enabled = false;  ///< animating
        FadeState state = FadeState::Null;
        float duration = 0.0f;   ///< seconds
        float frequency = 0.0f;  ///< 1 / duration
        float time = 0.0f;       ///< progress 0 .. 1
        std::shared_ptr<zx::Texture> texture;
        FadeGUI gui;
        bool showText = false;  ///< the waiting text at full opacity
    };
    struct Style {
        int fontSize = 0;
        glm::vec4 color{1.0f};
        zx::TextAnchor alignment = zx::TextAnchor::MiddleCenter;
    };

    bool switchedOn = false;
    std::vector<Fade> fadeList;
    std::vector<FadeTexture> textureList;
    static ScreenFader* instance;
    Style style;

    /// The fader of the scene, made (on an object "ScreenFader") when there is none.
    static ScreenFader* Instance();

    /// Asks for a fade of the layer at `aGUIDepth`: true while it runs, false once complete.
    static bool StartFade(int32_t guiDepth, glm::vec4 color, float alphaBegin, float alphaEnd,
                          float duration, bool showText, bool killWhenDone);
    static bool StartFade(int32_t guiDepth, glm::vec4 color, float alphaBegin, float alphaEnd,
                          float duration, bool killWhenDone);
    /// Remove the layer of that depth (the last one, if several).
    static void FadeKill(int32_t guiDepth);
    static void DelFade(int32_t guiDepth);
    static void AddFade(int32_t guiDepth, glm::vec4 color, float alphaBegin, float alphaEnd,
                        float duration, bool showText);
    static void UpdateFade(Fade& fade, float alphaBegin, float alphaEnd, float duration);
    /// The cached texture of exactly that colour, or a new one.
    static std::shared_ptr<zx::Texture> GetTexture(glm::vec4 color);

    ScreenFader() { ++madeCount_; }
    ~ScreenFader() override { --madeCount_; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static void Step(Fade& fade, float h);
    /// Faders in memory: with none, Instance makes one without searching the scene.
    static inline int madeCount_ = 0;
};
