// The menus on screens of every shape: the menu view keeps the 3:4 width, pivots and
// anchored objects keep to their edges clear of the safe area (and hidden ones off
// the screen), a touch area spans between edges, the HUD takes its screen-shape
// class and tall-screen rows, and all of it follows a phone that turns.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "content/InterfaceTemplates.h"
#include "economy/Hud.h"
#include "menus/MenuPosition.h"
#include "menus/MenuView.h"
#include "menus/ScreenAnchor.h"
#include "menus/ScreenSpan.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "run/CraftCamera.h"
#include "util/Spring2D.h"

namespace {

using Edge = MenuView::Edge;
using zx::Screen;

/// A 390 x 844 phone: its virtual screen, and the insets of a notch (47 CSS px) and
/// a home bar (34 CSS px) in virtual pixels.
constexpr int kPhone = 1662;
const zx::SafeArea kNotch{92.6f, 67.0f, 0.0f, 0.0f};

class ScreenLayoutTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The boot scene's two cameras: the play camera (its aspect is the screen's)
        // and the menu camera that measures the screen.
        zx::SceneObject* main = zx::Scene::Get().CreateObject("MainCamera");
        main->tag = "MainCamera";
        mainCamera = main->AddComponent<zx::Camera>();
        main->AddComponent<CraftCamera>()->camera = mainCamera;
        GameRegistry::mainCamera.Assign(main);
        zx::SceneObject* menu = zx::Scene::Get().CreateObject("MenuCamera");
        menu->transform().SetPosition({0.0f, 0.0f, -10.0f});
        menuCamera = menu->AddComponent<zx::Camera>();
        menuCamera->orthographic = true;
        menuCamera->orthographicSize = 5.12f;
        menu->AddComponent<MenuView>();
        Step();
    }
    void TearDown() override {
        zx::Templates::Clear();
        SceneTest::TearDown();
    }

    static MenuPosition* Pivot(glm::vec3 showing, glm::vec3 hidden, Edge edge, bool hidden_) {
        zx::Scene::Get().BeginConstruction();
        zx::SceneObject* o = zx::Scene::Get().CreateObject("pivot");
        o->AddComponent<Spring2D>();
        auto* pivot = o->AddComponent<MenuPosition>();
        pivot->showingPosition = showing;
        pivot->hiddenPosition = hidden;
        pivot->isHidding = hidden_;
        pivot->edge = edge;
        zx::Scene::Get().EndConstruction();
        return pivot;
    }

    zx::Camera* mainCamera = nullptr;
    zx::Camera* menuCamera = nullptr;
};

TEST_F(ScreenLayoutTest, TheMenuViewKeepsTheWidthAndGrowsInHeight) {
    for (int height : {1024, kPhone, 1792, 1024}) {
        SCOPED_TRACE(height);
        Screen::SetHeight(height);
        Step();
        EXPECT_FLOAT_EQ(menuCamera->orthographicSize, static_cast<float>(height) / 200.0f);
        EXPECT_FLOAT_EQ(MenuView::HalfHeight(), static_cast<float>(height) / 200.0f);
        // One menu unit is 100 virtual pixels: the right edge is 3.84 units out.
        const glm::vec3 edge = menuCamera->WorldToScreenPoint({3.84f, 0.0f, 0.0f});
        EXPECT_NEAR(edge.x, 768.0f, 0.01f);
        EXPECT_NEAR(edge.y, static_cast<float>(height) * 0.5f, 0.01f);
    }
}

TEST_F(ScreenLayoutTest, TheTallScreenRulesFollowTheScreensShape) {
    const struct {
        int height;
        bool tall;
        float designSize;
    } cases[] = {
        {1024, false, 5.12f},  // 3:4
        {1365, false, 5.12f},  // 9:16, aspect 0.56
        {kPhone, true, 5.6f},  // 19.5:9, aspect 0.462
        {1600, true, 5.7f},    // aspect 0.48
        {1792, false, 5.12f},  // 21:9, aspect 0.43: past every rule
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Screen::SetHeight(c.height);
        Step();
        EXPECT_EQ(MenuView::isIphoneX, c.tall);
        EXPECT_FLOAT_EQ(MenuView::designSize, c.designSize);
        EXPECT_FLOAT_EQ(MenuView::DesignScale(), MenuView::HalfHeight() / c.designSize);
    }
}

TEST_F(ScreenLayoutTest, EdgesMoveWithTheScreenAndKeepClearOfTheSafeArea) {
    Screen::SetHeight(kPhone);
    Screen::SetSafeArea(kNotch);
    const float extra = kPhone / 200.0f - 5.12f;
    const struct {
        const char* what;
        float y;
        Edge edge;
        float placed;
    } cases[] = {
        {"the top bar", 4.45f, Edge::Top, 4.45f + extra - 0.926f},
        {"the PLAY button", -3.5f, Edge::Bottom, -3.5f - extra + 0.67f},
        {"the launch meter", -0.4f, Edge::Middle, -0.4f},
        {"a top pivot hidden above", 7.0f, Edge::Top, 7.0f + 2.0f * extra},
        {"a pivot hidden below", -11.0f, Edge::Middle, -11.0f - 2.0f * extra},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MenuView::PlaceY(c.y, c.edge), c.placed, 1e-4f) << c.what;
    }
    // A cover strip that belongs at the very edge ignores the home bar.
    EXPECT_NEAR(MenuView::PlaceY(-4.72f, Edge::Bottom, false), -4.72f - extra, 1e-4f);
    // On a 3:4 screen without a safe area nothing moves.
    Screen::Reset();
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MenuView::PlaceY(c.y, c.edge), c.y) << c.what;
    }
}

TEST_F(ScreenLayoutTest, APivotKeepsToItsEdgeAndFollowsAPhoneThatTurns) {
    MenuPosition* top = Pivot({-3.05f, 4.45f, 0.0f}, {-3.05f, 7.0f, 0.0f}, Edge::Top, false);
    MenuPosition* hidden = Pivot({0.0f, 0.0f, 0.0f}, {0.0f, -11.0f, 0.0f}, Edge::Middle, true);
    Step();
    EXPECT_FLOAT_EQ(top->transform().localPosition().y, 4.45f);

    // The window grows tall: the resting pivots take their places on the new screen.
    Screen::SetHeight(kPhone);
    Screen::SetSafeArea(kNotch);
    Step();
    const float extra = kPhone / 200.0f - 5.12f;
    EXPECT_NEAR(top->transform().localPosition().y, 4.45f + extra - 0.926f, 1e-4f);
    EXPECT_FLOAT_EQ(top->transform().localPosition().x, -3.05f);
    EXPECT_NEAR(hidden->transform().localPosition().y, -11.0f - 2.0f * extra, 1e-4f);

    // Springing out when the phone turns back: it goes on to where hidden now lies.
    top->SpringToHiddenPosition(0.0f);
    Step(3);
    Screen::Reset();
    for (int i = 0; i < 600 && !top->IsIdle(); ++i) {
        Step();
    }
    EXPECT_NEAR(top->transform().localPosition().y, 7.0f, 0.02f);
    EXPECT_NEAR(hidden->transform().localPosition().y, -11.0f, 1e-4f);
}

TEST_F(ScreenLayoutTest, AnAnchoredObjectKeepsToItsEdge) {
    zx::SceneObject* play = zx::Scene::Get().CreateObject("play");
    play->transform().SetLocalPosition({0.5f, -3.5f, -0.1f});
    auto* anchor = play->AddComponent<ScreenAnchor>();
    anchor->edge = Edge::Bottom;
    Step();
    EXPECT_FLOAT_EQ(play->transform().localPosition().y, -3.5f);
    for (int height : {kPhone, 1792, 1024}) {
        SCOPED_TRACE(height);
        Screen::SetHeight(height);
        Step();
        const float bottom = -static_cast<float>(height) / 200.0f;
        // As far above the bottom edge as on the 3:4 screen, x and z kept.
        EXPECT_NEAR(play->transform().localPosition().y - bottom, -3.5f + 5.12f, 1e-4f);
        EXPECT_FLOAT_EQ(play->transform().localPosition().x, 0.5f);
        EXPECT_FLOAT_EQ(play->transform().localPosition().z, -0.1f);
    }
}

TEST_F(ScreenLayoutTest, ATouchAreaSpansFromTheTopEdgeToAPlaceKeptToTheBottom) {
    zx::Scene::Get().BeginConstruction();
    zx::SceneObject* area = zx::Scene::Get().CreateObject("area");
    auto* box = area->AddComponent<zx::BoxCollider2D>();
    box->size = {7.68f, 1.0f};
    auto* span = area->AddComponent<ScreenSpan>();
    span->top = 5.12f;
    span->bottom = -1.05f;
    span->area = box;
    zx::Scene::Get().EndConstruction();
    Step();
    EXPECT_NEAR(box->size.y, 6.17f, 1e-4f);
    EXPECT_NEAR(area->transform().localPosition().y, (5.12f - 1.05f) * 0.5f, 1e-4f);

    Screen::SetHeight(kPhone);
    Screen::SetSafeArea(kNotch);
    Step();
    const float extra = kPhone / 200.0f - 5.12f;
    const float high = kPhone / 200.0f;        // the very top, under the notch too
    const float low = -1.05f - extra + 0.67f;  // above the home bar, with the panel
    EXPECT_NEAR(box->size.y, high - low, 1e-4f);
    EXPECT_NEAR(area->transform().localPosition().y, (high + low) * 0.5f, 1e-4f);
}

TEST_F(ScreenLayoutTest, TheHudCountersTakeTheirClassAndKeepOnTheScreen) {
    content::RegisterInterfaceTemplates();
    const struct {
        int height;
        zx::SafeArea safe;
        float pointsX;
        float tokensX;
        float inY;
    } cases[] = {
        // 3:4: class 0 as given.
        {1024, {}, -3.45f, 3.0f, 4.44f},
        // 9:16 (class 5): the class's place carried to the wider view, 5.12 / 0.5625 / 5.12.
        {1365, {}, -2.55f * 1.33301f, 2.12f * 1.33301f, 4.44f * 1.33301f},
        // 19.5:9, a tall screen (class 6, rows 5.15 and the rules' size 5.6): never nearer
        // the sides than on 3:4, and under the notch.
        {kPhone, kNotch, -3.45f, 3.0f, 5.15f * 8.31f / 5.6f - 0.926f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Screen::SetHeight(c.height);
        Screen::SetSafeArea(c.safe);
        Step();
        zx::SceneObject* o = zx::Templates::Instantiate("HUD");
        Hud* hud = o->GetComponent<Hud>();
        Step();
        hud->Show();  // the launch
        Step(40, 0.01f);
        ASSERT_EQ(hud->prgCtrl, Hud::PrgCtrl::Idle);
        EXPECT_NEAR(hud->points.transform->localPosition().x, c.pointsX, 2e-3f);
        EXPECT_NEAR(hud->tokens.transform->localPosition().x, c.tokensX, 2e-3f);
        EXPECT_NEAR(hud->points.transform->localPosition().y, c.inY, 2e-3f);
        zx::Scene::Get().Destroy(o);
        Step();
    }
}

TEST_F(ScreenLayoutTest, ShownCountersTakeTheirNewPlaceWhenThePhoneTurns) {
    content::RegisterInterfaceTemplates();
    zx::SceneObject* o = zx::Templates::Instantiate("HUD");
    Hud* hud = o->GetComponent<Hud>();
    Step();
    hud->Show();
    Step(40, 0.01f);
    ASSERT_FLOAT_EQ(hud->points.transform->localPosition().y, 4.44f);
    Screen::SetHeight(kPhone);
    Step();
    EXPECT_TRUE(MenuView::isIphoneX);
    EXPECT_FLOAT_EQ(hud->kPositionYIn, Hud::kTallYIn);
    EXPECT_NEAR(hud->points.transform->localPosition().y, 5.15f * 8.31f / 5.6f, 2e-3f);
    EXPECT_EQ(hud->arIdx, 6);
}

}  // namespace
