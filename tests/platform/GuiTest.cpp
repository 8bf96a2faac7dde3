#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Gui.h"

namespace {

class NoDrawing : public zx::RenderSystem {
public:
    void RenderCameras() override {}
    void RenderGui() override {}
};

class GuiTest : public zxtest::SceneTest {
protected:
    void TearDown() override {
        zx::Gui::Clear();
        zxtest::SceneTest::TearDown();
    }
    NoDrawing renderer;
};

TEST_F(GuiTest, HeadlessRunsQueueNothing) {
    zx::Gui::DrawRect({0, 0, 10, 10}, glm::vec4(1.0f), 0);
    zx::Gui::Label({0, 0, 100, 20}, "hello", 20, glm::vec4(1.0f));
    EXPECT_TRUE(zx::Gui::Pending().empty());
}

TEST_F(GuiTest, LargerDepthDrawsFirstAndEqualDepthsKeepTheirOrder) {
    zx::Scene::Get().SetRenderer(&renderer);
    zx::Gui::DrawRect({0, 0, 1, 1}, glm::vec4(1, 0, 0, 1), 0);
    zx::Gui::DrawRect({0, 0, 1, 1}, glm::vec4(0, 1, 0, 1), -10);
    zx::Gui::Label({0, 0, 1, 1}, "on the fade", 20, glm::vec4(1.0f), zx::TextAnchor::MiddleCenter,
                   -10);
    zx::Gui::DrawRect({0, 0, 1, 1}, glm::vec4(0, 0, 1, 1), 5);
    zx::Gui::DrawRect({0, 0, 1, 1}, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), -20);  // invisible: dropped
    std::vector<zx::Gui::Command> cmds = zx::Gui::TakeSorted();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].depth, 5);
    EXPECT_EQ(cmds[1].depth, 0);
    EXPECT_EQ(cmds[2].depth, -10);
    EXPECT_EQ(cmds[2].kind, zx::Gui::Command::Kind::Texture);
    EXPECT_EQ(cmds[3].kind, zx::Gui::Command::Kind::Label);
    EXPECT_TRUE(zx::Gui::Pending().empty());  // taken once, drawn once
    zx::Scene::Get().SetRenderer(nullptr);
}

}  // namespace
