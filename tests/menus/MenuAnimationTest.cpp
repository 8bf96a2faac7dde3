/*
 * Checks the components that move, fade, scale and offset menu parts, and the view that sizes
 * them. Builders set a component's fields inside Construct, so it wakes fully configured; the
 * tests then start an animation and step the scene by hand with chosen frame times. Fades and
 * scalings last one second, so a frame's length is also the fraction of the animation it plays.
 * The camera tests register their own main camera or set the notch flag directly.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/MenuColorFader.h"
#include "menus/MenuGauge.h"
#include "menus/MenuOffset.h"
#include "menus/MenuPosition.h"
#include "menus/MenuScaler.h"
#include "platform/SpriteRenderer.h"
#include "run/CraftCamera.h"
#include "util/Spring2D.h"

namespace {

// Steps that add up exactly in binary floating point, so time thresholds are exact.
constexpr float kQuarter = 0.25f;

class MenuAnimationTest : public zxtest::MenuTest {
protected:
    // The spring is there because MenuPosition logs an error without one. isHidding picks the
    // starting place, and worldPosition makes the x of both positions follow the camera's aspect.
    MenuPosition* Pivot(glm::vec3 showing, glm::vec3 hidden, bool hidding,
                        bool worldPosition = false) {
        MenuPosition* pivot = nullptr;
        Construct([&] {
            zx::SceneObject* o = zx::Scene::Get().CreateObject("pivot");
            o->AddComponent<Spring2D>();
            pivot = o->AddComponent<MenuPosition>();
            pivot->showingPosition = showing;
            pivot->hiddenPosition = hidden;
            pivot->isHidding = hidding;
            pivot->useWorldPosition = worldPosition;
        });
        return pivot;
    }

    // Hands the renderer back through sprite so that a test can read the colour the fader writes.
    // The two colours differ in every channel, which lets a test tell an RGB blend from an
    // alpha-only fade.
    MenuColorFader* Fader(MenuColorFader::State initial, MenuColorFader::Style style,
                          zx::SpriteRenderer*& sprite) {
        MenuColorFader* fader = nullptr;
        Construct([&] {
            zx::SceneObject* o = zx::Scene::Get().CreateObject("faded");
            sprite = o->AddComponent<zx::SpriteRenderer>();
            fader = o->AddComponent<MenuColorFader>();
            fader->initialState = initial;
            fader->style = style;
            fader->fadedOutColor = {0.2f, 0.3f, 0.4f, 0.0f};
            fader->fadedInColor = {1.0f, 0.5f, 0.25f, 1.0f};
            fader->interpolationTime = 1.0f;
        });
        return fader;
    }

    MenuScaler* Scaler(MenuScaler::Style style, float overshot = 0.0f) {
        MenuScaler* scaler = nullptr;
        Construct([&] {
            zx::SceneObject* o = zx::Scene::Get().CreateObject("scaled");
            scaler = o->AddComponent<MenuScaler>();
            scaler->style = style;
            scaler->overshot = overshot;
            scaler->interpolationTime = 1.0f;
        });
        return scaler;
    }
};

TEST_F(MenuAnimationTest, PivotStartsAtItsHiddenOrShowingPositionWithTheShowingDepth) {
    // Only x and y come from the hidden position: its z of -1 gives way to the showing z of -6.
    MenuPosition* hidden = Pivot({1, 2, -6}, {1, 9, -1}, true);
    EXPECT_EQ(hidden->transform().localPosition(), glm::vec3(1, 9, -6));
    MenuPosition* shown = Pivot({1, 2, -6}, {1, 9, -1}, false);
    EXPECT_EQ(shown->transform().localPosition(), glm::vec3(1, 2, -6));
}

TEST_F(MenuAnimationTest, SpringDelayHoldsThePivotStillThenMovesItToRest) {
    MenuPosition* pivot = Pivot({0, 0, -6}, {0, 8, -6}, false);
    Frame({}, 0.05f);
    ASSERT_TRUE(pivot->IsIdle());

    pivot->SpringToHiddenPosition(0.1f);
    EXPECT_FALSE(pivot->IsIdle());
    // These two frames of 0.05 s use up the 0.1 s delay without any movement, and the third is the
    // first to move the pivot. It already counts as busy while it waits.
    Frame({}, 0.05f);
    Frame({}, 0.05f);
    EXPECT_EQ(pivot->transform().localPosition(), glm::vec3(0, 0, -6));
    Frame({}, 0.05f);
    EXPECT_GT(pivot->transform().localPosition().y, 0.0f);

    // The bound of 400 frames, 20 s of game time, makes a spring that never settles fail the check
    // below instead of hanging the test.
    for (int i = 0; i < 400 && !pivot->IsIdle(); ++i) {
        Frame({}, 0.05f);
    }
    EXPECT_TRUE(pivot->IsIdle());
    EXPECT_TRUE(pivot->IsNearEnough());
    EXPECT_NEAR(pivot->transform().localPosition().y, 8.0f, 0.011f);
    EXPECT_FLOAT_EQ(pivot->transform().localPosition().z, -6.0f);
}

TEST_F(MenuAnimationTest, WorldPositionScalesOnlyXWithTheCameraAspect) {
    camera->aspect = 0.5f;
    MenuPosition* pivot = Pivot({3, 2, -6}, {-3, 1, -6}, false, true);
    // Both x values are multiplied by this ratio of actual to design aspect, so they keep their
    // signs.
    const float factor = 0.5f / MenuPosition::kDesignAspect;
    EXPECT_FLOAT_EQ(pivot->workingShowingPosition.x, 3.0f * factor);
    EXPECT_FLOAT_EQ(pivot->workingShowingPosition.y, 2.0f);
    EXPECT_FLOAT_EQ(pivot->workingHiddenPosition.x, -3.0f * factor);

    // A new showing position is scaled in the same way but changes the target only. The pivot
    // stays at x 3 * factor until the snap takes it to 1 * factor and y 4.
    pivot->ChangeShowingPosition({1, 4, -6});
    EXPECT_FLOAT_EQ(pivot->transform().localPosition().x, 3.0f * factor);  // not moved yet
    pivot->SnapToShowingPosition();
    EXPECT_FLOAT_EQ(pivot->transform().localPosition().x, factor);
    EXPECT_FLOAT_EQ(pivot->transform().localPosition().y, 4.0f);
}

TEST_F(MenuAnimationTest, PivotWithoutCameraSaysSoAndKeepsItsConfiguredPlace) {
    // Takes away the menu camera that the fixture's MenuView registered. It has to happen before
    // the pivot is built, because the pivot looks for the camera as it wakes. With no aspect to go
    // by, x stays at 2.5.
    GameRegistry::Clear();
    MenuPosition* pivot = Pivot({2.5f, 1, -6}, {-2.5f, 1, -6}, false, true);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: No menu Camera Found!"));
    EXPECT_EQ(pivot->transform().localPosition(), glm::vec3(2.5f, 1, -6));
}

TEST_F(MenuAnimationTest, PivotWithoutSpringSaysSo) {
    // Built by hand because Pivot always adds a Spring2D. The error comes on waking, before any
    // frame runs.
    Construct([&] {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("bare");
        o->AddComponent<MenuPosition>();
    });
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: No spring component attached!"));
}

TEST_F(MenuAnimationTest, FaderWithInitialFadeInStartsFadedOutAndRestsFadedIn) {
    zx::SpriteRenderer* sprite = nullptr;
    MenuColorFader* fader =
        Fader(MenuColorFader::StateFadeIn, MenuColorFader::StyleDefault, sprite);
    // The initial state alone starts this fade: FadeIn is not called, and alpha is already 0
    // before the first frame.
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
    Frame({}, kQuarter);
    // Without lerpRgb only alpha moves; the RGB is the faded-in one.
    EXPECT_FLOAT_EQ(sprite->color.a, 0.25f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
    EXPECT_FALSE(fader->IsIdle());
    // Three more quarters bring the total to exactly 1.0 s, so the fade must land on the full
    // colour and rest. previousState then names the fade that has just ended.
    Frame({}, kQuarter);
    Frame({}, kQuarter);
    Frame({}, kQuarter);
    EXPECT_EQ(sprite->color, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_TRUE(fader->IsIdle());
    EXPECT_EQ(fader->previousState, MenuColorFader::StateFadeIn);
}

TEST_F(MenuAnimationTest, FaderLerpRgbBlendsEveryChannelOnTheWayOut) {
    zx::SpriteRenderer* sprite = nullptr;
    MenuColorFader* fader = Fader(MenuColorFader::StateIdle, MenuColorFader::StyleDefault, sprite);
    fader->lerpRgb = true;
    fader->FadeOut(false);
    Frame({}, 0.5f);
    // Halfway between the two colours: red is (1.0 + 0.2) / 2 = 0.6 and blue is (0.25 + 0.4) / 2 =
    // 0.325.
    EXPECT_FLOAT_EQ(sprite->color.r, 0.6f);
    EXPECT_FLOAT_EQ(sprite->color.b, 0.325f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
}

TEST_F(MenuAnimationTest, FaderStyles) {
    struct Case {
        MenuColorFader::Style style;
        int fadesBeforeRest;  // -1: never rests
    };
    for (const Case c :
         {Case{MenuColorFader::StyleDefault, 1}, Case{MenuColorFader::StyleLoopOnce, 2},
          Case{MenuColorFader::StyleLoop, -1}}) {
        SCOPED_TRACE(c.style);
        zx::SpriteRenderer* sprite = nullptr;
        MenuColorFader* fader = Fader(MenuColorFader::StateIdle, c.style, sprite);
        fader->FadeIn(false);
        int fades = 0;
        // Six fades stand for endless. A looping fader runs into this cap, so its -1 row expects 6
        // below, while the other styles leave the loop by going idle.
        while (!fader->IsIdle() && fades < 6) {
            Frame({}, 1.0f);
            ++fades;
            // Each one-second frame completes one fade and lands on its end colour.
            EXPECT_FLOAT_EQ(sprite->color.a, fades % 2 == 1 ? 1.0f : 0.0f);
        }
        EXPECT_EQ(fades, c.fadesBeforeRest < 0 ? 6 : c.fadesBeforeRest);
    }
}

TEST_F(MenuAnimationTest, ScalerStyles) {
    struct Case {
        MenuScaler::Style style;
        std::vector<float> scaleAfterEachSecond;  // x of the scale; the last one rests
    };
    const Case cases[] = {
        {MenuScaler::StyleDefault, {1.0f}},
        {MenuScaler::StyleLoopOnce, {1.0f, 0.0f}},
        {MenuScaler::StyleOvershot, {1.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        MenuScaler* scaler = Scaler(c.style, 0.5f);
        scaler->ScaleIn(false);
        // Idleness is checked before each frame and after the last, so a style that rests a second
        // early or late fails. An overshot of 0.5 takes the scale to 1 + 0.5 = 1.5 in the first
        // second and back to 1.0 in the next.
        for (size_t i = 0; i < c.scaleAfterEachSecond.size(); ++i) {
            EXPECT_FALSE(scaler->IsIdle());
            Frame({}, 1.0f);
            EXPECT_FLOAT_EQ(scaler->transform().localScale().x, c.scaleAfterEachSecond[i]);
        }
        EXPECT_TRUE(scaler->IsIdle());
    }
}

TEST_F(MenuAnimationTest, OvershotScaleOutSwellsThenShrinksWithProportionalTime) {
    MenuScaler* scaler = Scaler(MenuScaler::StyleOvershot, 0.5f);
    // With proportional time the swell by 0.5 takes half of the one-second interpolation, so a
    // quarter second gives 1.25. The shrink from 1.5 to 0 takes a full second and stands at 0.75
    // halfway.
    scaler->proportionalOvershotTime = true;
    scaler->SetScaledIn();
    scaler->ScaleOut(false);
    Frame({}, kQuarter);  // the swell takes 0.5 s
    EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 1.25f);
    Frame({}, kQuarter);
    EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 1.5f);
    Frame({}, 0.5f);
    EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 0.75f);
    Frame({}, 0.5f);
    EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 0.0f);
    EXPECT_TRUE(scaler->IsIdle());
}

TEST_F(MenuAnimationTest, LoopingScalerNeverRests) {
    MenuScaler* scaler = Scaler(MenuScaler::StyleLoop);
    scaler->ScaleIn(false);
    for (int i = 0; i < 5; ++i) {
        Frame({}, 1.0f);
        EXPECT_FALSE(scaler->IsIdle());
        EXPECT_FLOAT_EQ(scaler->transform().localScale().x, i % 2 == 0 ? 1.0f : 0.0f);
    }
}

TEST_F(MenuAnimationTest, GaugeClampsItsValueAndScalesOneAxis) {
    MenuGauge* gauge = nullptr;
    Construct([&] {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("gauge");
        o->AddComponent<zx::SpriteRenderer>();
        o->transform().SetLocalScale({2, 3, 4});
        gauge = o->AddComponent<MenuGauge>();
        gauge->gaugeType = MenuGauge::Vertical;
        gauge->scaleEmpty = 0.5f;
        gauge->scaleFull = 2.5f;
    });
    // Values are clamped to 0..1 and then mapped between the two scales: 0.25 gives 0.5 + 0.25 *
    // (2.5 - 0.5) = 1.0, while 1.7 counts as 1 and gives 2.5. The x of 2 and z of 4 must survive,
    // and no frame is needed for the change to show.
    const struct {
        float given;
        float value;
        float scaleY;
    } cases[] = {{1.7f, 1.0f, 2.5f}, {-0.2f, 0.0f, 0.5f}, {0.25f, 0.25f, 1.0f}};
    for (const auto& c : cases) {
        gauge->SetValue(c.given);
        EXPECT_FLOAT_EQ(gauge->value, c.value);
        EXPECT_EQ(gauge->transform().localScale(), glm::vec3(2, c.scaleY, 4));
    }
}

class MenuCameraTest : public zxtest::MenuTest {};

TEST_F(MenuCameraTest, SizeFollowsTheMainCameraAspect) {
    // The first row meets two rules and ends at 5.7, against 5.6 when only the first of them is
    // met at 0.46. The last row is an unnotched screen that logs no detection.
    const struct {
        float aspect;
        float size;
        bool notched;
        std::vector<const char*> lines;
    } cases[] = {
        {0.48f, 5.7f, true, {"iPhone X[0] detected", "iPhone X[1] detected"}},
        {0.46f, 5.6f, true, {"iPhone X[0] detected"}},
        {0.505f, 5.6f, true, {"iPhone X[2] detected"}},
        {0.75f, 5.12f, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspect);
        // Each row needs an empty scene and a new log capture, or a detection line from an earlier
        // row would satisfy a later one. The fixture's camera and recorder belong to the old
        // scene, so the test uses only objects made below.
        zx::Scene::Reset();
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        zx::SceneObject* main = zx::Scene::Get().CreateObject("MainCamera");
        auto* mainCamera = main->AddComponent<zx::Camera>();
        mainCamera->aspect = c.aspect;
        main->AddComponent<CraftCamera>()->camera = mainCamera;
        // The registry is where the view finds the main camera, whose aspect, not the view's own
        // 0.75, decides the design size.
        GameRegistry::mainCamera.Assign(main);

        MenuView* menu = nullptr;
        zx::Camera* own = nullptr;
        Construct([&] {
            zx::SceneObject* o = zx::Scene::Get().CreateObject("menu");
            own = o->AddComponent<zx::Camera>();
            own->orthographic = true;
            own->orthographicSize = 5.12f;
            own->aspect = 0.75f;
            menu = o->AddComponent<MenuView>();
        });
        Frame();
        EXPECT_EQ(GameRegistry::menuCamera.script(), menu);
        // The rules choose the size the layouts' tables are given for; the view itself
        // keeps the 3:4 screen's width (here its own aspect is 3:4).
        EXPECT_FLOAT_EQ(MenuView::designSize, c.size);
        EXPECT_FLOAT_EQ(own->orthographicSize, 5.12f);
        EXPECT_EQ(MenuView::isIphoneX, c.notched);
        // Height is twice the orthographic size, 2 * 5.12 = 10.24, and width is 10.24 * 0.75 =
        // 7.68.
        EXPECT_FLOAT_EQ(menu->viewSize.height, 10.24f);  // measured before the change
        EXPECT_FLOAT_EQ(menu->viewSize.width, 7.68f);
        EXPECT_EQ(zx::Log::CapturedContains("detected"), !c.lines.empty());
        for (const char* line : c.lines) {
            EXPECT_TRUE(zx::Log::CapturedContains(line)) << line;
        }
    }
}

TEST_F(MenuCameraTest, OffsetMovesObjectsOnlyOnNotchedScreens) {
    for (const bool notched : {false, true}) {
        MenuView::isIphoneX = notched;
        zx::SceneObject* o = zx::Scene::Get().CreateObject("topBar");
        o->transform().SetLocalPosition({1, 4, -6});
        o->transform().SetLocalEulerAngles({0, 0, 90});
        o->AddComponent<MenuOffset>()->iPhoneX = {0, -0.5f, 0};
        Frame();
        // The offset of 0.5 down the object's own y becomes +0.5 in x after the 90 degree turn, so
        // x goes from 1 to 1.5.
        const glm::vec3 p = o->transform().localPosition();
        // Own axes: turned a quarter, its down is the world's +x.
        EXPECT_NEAR(p.x, notched ? 1.5f : 1.0f, 1e-5f);
        EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    }
}

}  // namespace
