// The banner's cover on the ad manager's object, judged by the real menu
// camera on screens of two shapes.

#include <string>

#include "TestSupport.h"
#include "content/ManagerTemplates.h"
#include "menus/MenuView.h"
#include "platform/Camera.h"
#include "platform/Templates.h"
#include "run/CraftCamera.h"
#include "services/AdManager.h"
#include "services/BannerCover.h"

namespace {

class AdsCoverTemplateTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        zx::Templates::Clear();
        content::RegisterManagerTemplates();
    }
    void TearDown() override {
        SceneTest::TearDown();
        zx::Templates::Clear();
        MenuView::isIphoneX = false;
    }

    /// The two cameras of the boot scene, the main one with the given aspect.
    static void MakeCameras(float aspect) {
        zx::SceneObject* main = zx::Scene::Get().CreateObject("MainCamera");
        auto* camera = main->AddComponent<zx::Camera>();
        camera->aspect = aspect;
        main->AddComponent<CraftCamera>()->camera = camera;
        zx::SceneObject* menu = zx::Scene::Get().CreateObject("MenuCamera");
        auto* ortho = menu->AddComponent<zx::Camera>();
        ortho->orthographic = true;
        ortho->orthographicSize = 5.12f;
        menu->AddComponent<MenuView>();
    }
};

TEST_F(AdsCoverTemplateTest, ATallScreenMovesTheCoverDownOnceAndANormalOneLeavesIt) {
    struct Case {
        const char* screen;
        float aspect;
        bool tall;
    };
    const Case cases[] = {{"19.5:9 phone", 0.462f, true}, {"4:3 virtual screen", 0.75f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        zx::Scene::Reset();
        MakeCameras(c.aspect);
        Step();  // the menu camera measures the screen
        ASSERT_EQ(MenuView::isIphoneX, c.tall);

        zx::SceneObject* manager = zx::Templates::Instantiate("Managers/AdManager");
        ASSERT_NE(manager, nullptr);
        auto* adjust = manager->GetComponent<BannerCover>();
        ASSERT_NE(adjust, nullptr);
        zx::SceneObject* cover = adjust->adsCover.get();
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(manager->GetComponent<AdManager>()->bannerCover.get(), cover);
        const float startY = cover->transform().localPosition().y;

        Step();
        const float droppedY = c.tall ? startY - BannerCover::kTallScreenDrop : startY;
        EXPECT_FLOAT_EQ(cover->transform().localPosition().y, droppedY);
        // A tall screen is dealt with at once; a normal one is watched for a second.
        EXPECT_EQ(adjust->enabled(), !c.tall);
        StepSeconds(0.9f);
        EXPECT_EQ(adjust->enabled(), !c.tall);
        StepSeconds(0.2f);
        EXPECT_FALSE(adjust->enabled());
        StepSeconds(2.0f);
        EXPECT_FLOAT_EQ(cover->transform().localPosition().y, droppedY);
    }
}

}  // namespace
