/*
 * Exercises the GUI without painting: the first tests look at the queue of draw commands, the
 * later ones run whole frames in which made-up mouse or finger input meets controls called from a
 * component's OnGUI. A pointer step sets the input and then runs one frame, and the controls hand
 * their answers back to variables of the test. Queue, input and scene are global, so the fixtures
 * empty them between tests. Commands are queued just when the scene has a renderer, so tests that
 * look at drawing attach one and detach it again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Gui.h"

namespace {

// Its presence in the scene is enough for the GUI to queue commands. As it takes nothing from the
// queue, the commands stay there for a test to inspect.
class NoDrawing : public zx::RenderSystem {
public:
    void RenderCameras() override {}
    void RenderGui() override {}
};

class GuiTest : public zxtest::SceneTest {
protected:
    void TearDown() override {
        // The queue is static and outlives the test, so what is left in it would appear in the
        // next one.
        zx::Gui::Clear();
        zxtest::SceneTest::TearDown();
    }
    NoDrawing renderer;
};

// The fixture's renderer is deliberately not attached here. Without one nobody would ever empty
// the queue, so both calls must leave it empty.
TEST_F(GuiTest, HeadlessRunsQueueNothing) {
    zx::Gui::DrawRect({0, 0, 10, 10}, glm::vec4(1.0f), 0);
    zx::Gui::Label({0, 0, 100, 20}, "hello", 20, glm::vec4(1.0f));
    EXPECT_TRUE(zx::Gui::Pending().empty());
}

TEST_F(GuiTest, LargerDepthDrawsFirstAndEqualDepthsKeepTheirOrder) {
    zx::Scene::Get().SetRenderer(&renderer);
    zx::Gui::DrawRect({0, 0, 1, 1}, glm::vec4(1, 0, 0, 1), 0);
    // The rectangle and the label share depth -10. A sort that did not keep the order of equal
    // depths could put the fade over its own text.
    zx::Gui::DrawRect({0, 0, 1, 1}, glm::vec4(0, 1, 0, 1), -10);
    zx::Gui::Label({0, 0, 1, 1}, "on the fade", 20, glm::vec4(1.0f), zx::TextAnchor::MiddleCenter,
                   -10);
    zx::Gui::DrawRect({0, 0, 1, 1}, glm::vec4(0, 0, 1, 1), 5);
    zx::Gui::DrawRect({0, 0, 1, 1}, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), -20);  // invisible: dropped
    // Five commands went in and four come out, in the order 5, 0, -10, -10. The one with zero
    // alpha would have been last.
    std::vector<zx::Gui::Command> cmds = zx::Gui::TakeSorted();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].depth, 5);
    EXPECT_EQ(cmds[1].depth, 0);
    EXPECT_EQ(cmds[2].depth, -10);
    // A plain rectangle travels as a texture command, which tells it from the label at the same
    // depth.
    EXPECT_EQ(cmds[2].kind, zx::Gui::Command::Kind::Texture);
    EXPECT_EQ(cmds[3].kind, zx::Gui::Command::Kind::Label);
    EXPECT_TRUE(zx::Gui::Pending().empty());  // taken once, drawn once
    // The renderer is a member of the fixture, so the scene must forget it before the fixture is
    // destroyed.
    zx::Scene::Get().SetRenderer(nullptr);
}

}  // namespace

namespace {

/// Runs `draw` in the GUI pass, as an OnGUI would.
class GuiProbe : public zx::Component {
public:
    // May be empty, in which case the pass does nothing. The tests store lambdas that capture
    // their locals by reference, so no frame may run once the test body has returned.
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) {
            draw();
        }
    }
};

/// A pointer event of one frame, in GUI pixels (top left origin).
struct PointerStep {
    // Click is a press and a release that both arrive before the same frame; the other kinds
    // change the pointer once at most.
    enum Kind { Hover, Press, Drag, Release, Click } kind = Hover;
    glm::vec2 at{0.0f};
};

class GuiControlsTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        zx::Gui::Clear();
        probe = zx::Scene::Get().CreateObject("probe")->AddComponent<GuiProbe>();
    }
    void TearDown() override {
        zx::Gui::Clear();
        // A button or finger left down by a failed test would otherwise still be held in the next
        // one.
        zx::Input::Reset();
        SceneTest::TearDown();
    }

    // GUI y runs down from the top and input y up from the bottom of the 1024 high screen, so 225
    // becomes 799.
    static glm::vec2 ToInput(glm::vec2 gui) { return {gui.x, 1024.0f - gui.y}; }

    /// One frame with the mouse doing `step`.
    void Mouse(const PointerStep& step) {
        // The order is fixed: a new input frame, then the pointer's change, then the scene's frame
        // in which the controls see it.
        zx::Input::BeginFrame();
        const glm::vec2 p = ToInput(step.at);
        switch (step.kind) {
            case PointerStep::Hover:
            // Hovering and releasing set the same state, the button up. What makes it a release is
            // that the frame before had it down.
            case PointerStep::Release:
                zx::Input::SetMouse(p, false);
                break;
            case PointerStep::Press:
            case PointerStep::Drag:
                zx::Input::SetMouse(p, true);
                break;
            case PointerStep::Click:
                zx::Input::SetMouse(p, true);
                zx::Input::SetMouse(p, false);
                break;
        }
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }

    /// One frame with the first finger doing `step`.
    void Finger(const PointerStep& step) {
        zx::Input::BeginFrame();
        const glm::vec2 p = ToInput(step.at);
        switch (step.kind) {
            case PointerStep::Press:
                zx::Input::TouchDown(0, p);
                break;
            case PointerStep::Drag:
                zx::Input::TouchMove(0, p);
                break;
            case PointerStep::Release:
                zx::Input::TouchUp(0, p);
                break;
            case PointerStep::Click:
                zx::Input::TouchDown(0, p);
                zx::Input::TouchUp(0, p);
                break;
            // A finger that does not touch has no position, so Hover sends nothing and the frame
            // simply runs.
            default:
                break;
        }
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }

    GuiProbe* probe = nullptr;
    NoDrawing renderer;
};

TEST_F(GuiControlsTest, AButtonAnswersOnTheReleaseOfAPressThatStartedAndEndedOnIt) {
    // Covers x 100 to 300 and y 200 to 250, so (150, 225) is on it and (400, 600) is well clear.
    const zx::GuiRect rect{100.0f, 200.0f, 200.0f, 50.0f};
    const glm::vec2 on{150.0f, 225.0f};
    const glm::vec2 off{400.0f, 600.0f};
    struct Case {
        const char* name;
        std::vector<PointerStep> steps;
        int clicksExpected;
        // Counts from 0. In the first case the release is step 2, so the answer must come in that
        // frame, not in the one of the press and not one later.
        int clickFrame;  ///< index of the step whose frame answers; -1 for none
    };
    using P = PointerStep;
    const Case cases[] = {
        {"press and release on it", {{P::Press, on}, {P::Drag, on}, {P::Release, on}}, 1, 2},
        // Down and up between two frames: the press is held for its frame and
        // the release, the answer, comes in the next.
        {"click within one frame", {{P::Hover, on}, {P::Click, on}, {P::Hover, on}}, 1, 2},
        {"slides off before the release",
         {{P::Press, on}, {P::Drag, off}, {P::Release, off}},
         0,
         -1},
        {"pressed elsewhere, released on it",
         {{P::Press, off}, {P::Drag, on}, {P::Release, on}},
         0,
         -1},
        {"only hovering", {{P::Hover, on}, {P::Hover, on}}, 0, -1},
        {"leaves and comes back while held",
         {{P::Press, on}, {P::Drag, off}, {P::Drag, on}, {P::Release, on}},
         1,
         3},
    };
    // The table runs once with the mouse and once with a finger, as both must give the same
    // answers.
    for (bool touch : {false, true}) {
        for (const Case& c : cases) {
            int clicks = 0;
            int frame = 0;
            int clickedAt = -1;
            // Set anew for each case, since it captures counters that live just as long as that
            // case.
            probe->draw = [&] {
                if (zx::Gui::Button(rect, "OK")) {
                    ++clicks;
                    clickedAt = frame;
                }
            };
            for (const PointerStep& step : c.steps) {
                if (touch) {
                    Finger(step);
                } else {
                    Mouse(step);
                }
                ++frame;
            }
            // Two more frames with both pointers idle. They part one case from the next, and a
            // late second answer would still be counted, with a frame number past the last step.
            Mouse({P::Hover, off});
            Finger({P::Hover, off});
            EXPECT_EQ(clicks, c.clicksExpected) << c.name << (touch ? " (finger)" : " (mouse)");
            EXPECT_EQ(clickedAt, c.clickFrame) << c.name << (touch ? " (finger)" : " (mouse)");
        }
    }
}

TEST_F(GuiControlsTest, TogglesToolbarsAndGridsChangeOnlyWhereClicked) {
    bool on = false;
    int tab = 0;
    int cell = 4;
    const std::vector<std::string> tabs{"Default", "MetaData"};
    const std::vector<std::string> options{"A", "B", "C", "D", "E", "F", "G", "H"};
    probe->draw = [&] {
        // The controls keep no value themselves: each gets the current one and returns the new, so
        // dropping the result would undo the click.
        on = zx::Gui::Toggle({50.0f, 50.0f, 300.0f, 40.0f}, on, "Close on Command");
        tab = zx::Gui::Toolbar({50.0f, 100.0f, 400.0f, 40.0f}, tab, tabs);
        // Three columns in 312 pixels leave (312 - 2 x 6) / 3 = 100 for a cell, and rows of 40
        // start 46 apart.
        cell = zx::Gui::SelectionGrid({50.0f, 200.0f, 312.0f, 200.0f}, cell, options, 3, 40.0f);
    };
    Mouse({PointerStep::Hover, {0.0f, 0.0f}});
    // The controls lay out where asked: the grid's cells are 100 wide with 6 between.
    const auto& controls = zx::Gui::LastFrameControls();
    // One entry for the toggle, one for each tab and one for each cell, in the order of the calls:
    // 1 + 2 + 8 = 11.
    ASSERT_EQ(controls.size(), 1u + tabs.size() + options.size());
    EXPECT_EQ(controls[0].text, "Close on Command");
    // The toolbar shares its 400 pixels between two tabs, so the second starts at 50 + 200.
    EXPECT_FLOAT_EQ(controls[2].rect.x, 250.0f);
    // The cells begin at index 3. Cell 4 is in the second row and second column: x = 50 + 106 and
    // y = 200 + 46.
    EXPECT_FLOAT_EQ(controls[3 + 4].rect.x, 156.0f);
    EXPECT_FLOAT_EQ(controls[3 + 4].rect.y, 246.0f);

    struct Case {
        glm::vec2 at;
        bool on;
        int tab;
        int cell;
    };
    // The rows build on each other: each expects the state left by those before it, so their order
    // matters. At (103, 300) the third row, from y 292, is hit in its first column: 2 x 3 + 0 = 6.
    // At x 153 the pointer is between the cell ending at 150 and the one starting at 156.
    const Case cases[] = {
        {{60.0f, 70.0f}, true, 0, 4},     // the toggle flips on
        {{300.0f, 120.0f}, true, 1, 4},   // the second tab
        {{300.0f, 120.0f}, true, 1, 4},   // clicking the selected tab keeps it
        {{103.0f, 300.0f}, true, 1, 6},   // third row, first column
        {{153.0f, 300.0f}, true, 1, 6},   // the gap between two cells: nothing
        {{360.0f, 220.0f}, true, 1, 2},   // first row, third column
        {{60.0f, 70.0f}, false, 1, 2},    // the toggle flips back
        {{700.0f, 900.0f}, false, 1, 2},  // nowhere near
    };
    for (const Case& c : cases) {
        Mouse({PointerStep::Press, c.at});
        Mouse({PointerStep::Release, c.at});
        EXPECT_EQ(on, c.on) << c.at.x << "," << c.at.y;
        EXPECT_EQ(tab, c.tab) << c.at.x << "," << c.at.y;
        EXPECT_EQ(cell, c.cell) << c.at.x << "," << c.at.y;
    }
}

TEST_F(GuiControlsTest, AScrollViewClipsHitsAndDragsWithinItsContent) {
    const zx::GuiRect view{100.0f, 100.0f, 200.0f, 100.0f};
    // Four times as high as the view, so the scroll offset can go from 0 to 400 - 100 = 300.
    const zx::GuiRect content{0.0f, 0.0f, 200.0f, 400.0f};
    glm::vec2 scroll{0.0f};
    int below = 0;
    int inside = 0;
    probe->draw = [&] {
        // The offset goes in and comes back changed, like a toggle's value. Until EndScrollView,
        // positions are those of the content: screen y = 100 + y - scroll.y.
        scroll = zx::Gui::BeginScrollView(view, scroll, content);
        if (zx::Gui::Button({0.0f, 20.0f, 200.0f, 40.0f}, "inside")) {
            ++inside;
        }
        // Lies at screen y 250..290 until scrolled: under the view, so not hit there.
        if (zx::Gui::Button({0.0f, 150.0f, 200.0f, 40.0f}, "below")) {
            ++below;
        }
        zx::Gui::EndScrollView();
    };
    Mouse({PointerStep::Press, {150.0f, 270.0f}});
    Mouse({PointerStep::Release, {150.0f, 270.0f}});
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(zx::Gui::LastFrameControls()[1].clipped);

    // Dragging up by 120 pixels scrolls the content by as much, and is no click.
    Mouse({PointerStep::Press, {150.0f, 140.0f}});
    Mouse({PointerStep::Drag, {150.0f, 80.0f}});
    Mouse({PointerStep::Drag, {150.0f, 20.0f}});
    Mouse({PointerStep::Release, {150.0f, 20.0f}});
    // The press lands on "inside", at screen y 120 to 160, and the pointer then moves from 140 to
    // 20. The button travels along to 0 to 40 and is still under the pointer at the release, yet
    // must not answer.
    EXPECT_FLOAT_EQ(scroll.y, 120.0f);
    EXPECT_EQ(inside, 0);
    // "below" now sits at screen y 130..170, inside the view.
    Mouse({PointerStep::Press, {150.0f, 150.0f}});
    Mouse({PointerStep::Release, {150.0f, 150.0f}});
    EXPECT_EQ(below, 1);
    EXPECT_FALSE(zx::Gui::LastFrameControls()[1].clipped);

    // A long drag stops at the end of the content.
    Mouse({PointerStep::Press, {150.0f, 190.0f}});
    Mouse({PointerStep::Drag, {150.0f, -800.0f}});
    Mouse({PointerStep::Release, {150.0f, -800.0f}});
    // The drag asks for 990 more on top of 120, which is cut to 300. The drag back then asks for
    // 790 less and is cut to 0.
    EXPECT_FLOAT_EQ(scroll.y, content.height - view.height);
    Mouse({PointerStep::Press, {150.0f, 110.0f}});
    Mouse({PointerStep::Drag, {150.0f, 900.0f}});
    Mouse({PointerStep::Release, {150.0f, 900.0f}});
    EXPECT_FLOAT_EQ(scroll.y, 0.0f);
}

TEST_F(GuiControlsTest, DisabledControlsDrawButAnswerNothing) {
    // Attached so that drawing leaves a trace in the queue, which the check at the end relies on.
    zx::Scene::Get().SetRenderer(&renderer);
    int clicks = 0;
    bool value = false;
    probe->draw = [&] {
        // Called inside the pass, before the controls, so it holds for both of them in each frame.
        zx::Gui::SetEnabled(false);
        if (zx::Gui::Button({0.0f, 0.0f, 100.0f, 100.0f}, "OK")) {
            ++clicks;
        }
        value = zx::Gui::Toggle({0.0f, 100.0f, 100.0f, 100.0f}, value, "on");
    };
    Mouse({PointerStep::Press, {50.0f, 50.0f}});
    Mouse({PointerStep::Release, {50.0f, 50.0f}});
    Mouse({PointerStep::Press, {50.0f, 150.0f}});
    Mouse({PointerStep::Release, {50.0f, 150.0f}});
    EXPECT_EQ(clicks, 0);
    // A disabled toggle returns the value it was given, so the caller's assignment changes
    // nothing.
    EXPECT_FALSE(value);
    EXPECT_FALSE(zx::Gui::Pending().empty());
    zx::Scene::Get().SetRenderer(nullptr);
}

}  // namespace
