#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Gui.h"
#include "util/ScreenFader.h"

namespace {

const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class ScreenFaderTest : public zxtest::SceneTest {
protected:
    void TearDown() override {
        zx::Time::timeScale = 1.0f;
        zx::Gui::Clear();
        zxtest::SceneTest::TearDown();
    }
    /// Asks for the same fade every frame, as the game does; the frames until it reports done.
    int FramesUntilDone(float begin, float end, float duration, bool kill, int limit = 600) {
        int frames = 0;
        while (ScreenFader::StartFade(-10, kBlack, begin, end, duration, kill)) {
            Step();
            if (++frames > limit) {
                break;
            }
        }
        return frames;
    }
    static float Opacity() { return ScreenFader::instance->fadeList.front().gui.alpha.current; }
};

TEST_F(ScreenFaderTest, HalfSecondFadeReportsTrueForHalfASecondThenFalse) {
    int frames = FramesUntilDone(0.0f, 1.0f, 0.5f, false);
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 32);
    // Asked again with the same values it stays done.
    EXPECT_FALSE(ScreenFader::StartFade(-10, kBlack, 0.0f, 1.0f, 0.5f, false));
}

TEST_F(ScreenFaderTest, FadeToBlackStaysThenFadeFromBlackWithKillRemovesTheFader) {
    FramesUntilDone(0.0f, 1.0f, 0.5f, false);
    Step(30);
    ASSERT_NE(ScreenFader::instance, nullptr);
    ASSERT_EQ(ScreenFader::instance->fadeList.size(), 1u);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);  // the screen stays black
    EXPECT_EQ(ScreenFader::instance->fadeList.front().state, ScreenFader::FadeState::Done);

    // Same depth, the other way, with kill: runs, then the layer goes and so does the fader.
    int frames = FramesUntilDone(1.0f, 0.0f, 0.5f, true);
    EXPECT_GE(frames, 29);
    EXPECT_TRUE(ScreenFader::instance->fadeList.empty());
    Step();  // the empty fader removes itself in its next frame
    EXPECT_EQ(ScreenFader::instance, nullptr);
    EXPECT_EQ(zx::Scene::Get().Find("ScreenFader"), nullptr);
    // The next request makes a new one.
    EXPECT_TRUE(ScreenFader::StartFade(-10, kBlack, 0.0f, 1.0f, 0.5f, false));
    EXPECT_NE(ScreenFader::instance, nullptr);
}

TEST_F(ScreenFaderTest, PausedGameStillFadesAtTheMenuStep) {
    zx::Time::timeScale = 0.0f;
    ScreenFader::StartFade(-10, kBlack, 0.0f, 1.0f, 1.0f, false);
    Step(10);
    EXPECT_NEAR(Opacity(), 0.16f, 1e-4f);
    // Frame times do not matter while paused: still 0.016 a frame.
    Step(10, 0.1f);
    EXPECT_NEAR(Opacity(), 0.32f, 1e-4f);
}

TEST_F(ScreenFaderTest, ChangedEndOpacityRestartsFromTheNewBegin) {
    ScreenFader::StartFade(-10, kBlack, 0.0f, 1.0f, 1.0f, false);
    Step(30);
    float halfway = Opacity();
    EXPECT_GT(halfway, 0.3f);
    EXPECT_TRUE(ScreenFader::StartFade(-10, kBlack, 0.2f, 0.6f, 1.0f, false));
    const ScreenFader::Fade& fade = ScreenFader::instance->fadeList.front();
    EXPECT_FLOAT_EQ(fade.gui.alpha.current, 0.2f);
    EXPECT_FLOAT_EQ(fade.time, 0.0f);
    EXPECT_EQ(fade.state, ScreenFader::FadeState::Fading);
    EXPECT_EQ(ScreenFader::instance->fadeList.size(), 1u);
    Step(70);
    EXPECT_FLOAT_EQ(Opacity(), 0.6f);
}

TEST_F(ScreenFaderTest, LayersAreKeptApartByDepthAndTexturesByColour) {
    ScreenFader::StartFade(-10, kBlack, 0.0f, 1.0f, 0.5f, false);
    ScreenFader::StartFade(-20, glm::vec4(1, 1, 1, 1), 0.0f, 0.5f, 0.5f, false);
    ScreenFader::StartFade(-30, kBlack, 1.0f, 0.0f, 0.5f, false);
    ScreenFader* f = ScreenFader::instance;
    ASSERT_EQ(f->fadeList.size(), 3u);
    EXPECT_EQ(f->textureList.size(), 2u);
    EXPECT_EQ(f->fadeList[0].texture, f->fadeList[2].texture);
    EXPECT_EQ(f->fadeList[0].texture->width(), ScreenFader::kTextureWidth);
    EXPECT_EQ(f->fadeList[1].texture->GetPixel(5, 5), glm::vec4(1.0f));
    ScreenFader::FadeKill(-20);
    EXPECT_EQ(f->fadeList.size(), 2u);
    EXPECT_EQ(f->fadeList[1].gui.depth, -30);
}

TEST_F(ScreenFaderTest, ZeroDurationCompletesAtOnceWithoutBreakingTheOpacity) {
    ScreenFader::StartFade(-10, kBlack, 0.0f, 1.0f, 0.0f, false);
    Step(1, 0.0f);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_FALSE(ScreenFader::StartFade(-10, kBlack, 0.0f, 1.0f, 0.0f, false));
}

class RecordingRenderer : public zx::RenderSystem {
public:
    void RenderCameras() override {}
    void RenderGui() override { frames.push_back(zx::Gui::TakeSorted()); }
    std::vector<std::vector<zx::Gui::Command>> frames;
};

TEST_F(ScreenFaderTest, DrawsTheLayerAndAtFullBlackTheWaitingText) {
    RecordingRenderer renderer;
    zx::Scene::Get().SetRenderer(&renderer);
    while (ScreenFader::StartFade(-10, kBlack, 0.0f, 1.0f, 0.25f, true, false)) {
        Step();
    }
    Step();
    zx::Scene::Get().SetRenderer(nullptr);
    ASSERT_GE(renderer.frames.size(), 3u);
    // Midway: the layer only, at its depth, over the whole screen.
    const auto& mid = renderer.frames[renderer.frames.size() / 2];
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_EQ(mid[0].depth, -10);
    EXPECT_FLOAT_EQ(mid[0].rect.width, 768.0f);
    EXPECT_FLOAT_EQ(mid[0].rect.height, 1024.0f);
    EXPECT_GT(mid[0].color.a, 0.0f);
    EXPECT_LT(mid[0].color.a, 1.0f);
    // At full opacity the text is drawn, centred in the top four fifths, 48 px.
    const auto& last = renderer.frames.back();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[1].kind, zx::Gui::Command::Kind::Label);
    EXPECT_EQ(last[1].text, "Reaching Earth...\nPlease Wait!");
    EXPECT_EQ(last[1].fontSize, 48);
    EXPECT_FLOAT_EQ(last[1].rect.height, 1024.0f * 4.0f / 5.0f);
    EXPECT_EQ(last[1].alignment, zx::TextAnchor::MiddleCenter);
}

}  // namespace
