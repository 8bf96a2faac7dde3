#include <gtest/gtest.h>

#include "platform/Input.h"

namespace {

using zx::Input;
using zx::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// A click whose press and release arrive between two frames is read as the
// press held for one frame, then the release.
TEST_F(InputTest, AClickWithinOneFrameIsHeldForThatFrameAndReleasedInTheNext) {
    Input::BeginFrame();
    Input::SetMouse({10.0f, 20.0f}, true);
    Input::SetMouse({10.0f, 20.0f}, false);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Input::BeginFrame();
    Input::SetMouse({10.0f, 20.0f}, false);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, AReleaseAfterAHeldFrameAndADoubleClickWithinOneFrame) {
    Input::BeginFrame();
    Input::SetMouseButton(1, true);
    Input::BeginFrame();
    Input::SetMouseButton(1, false);  // held over a frame: released at once
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));

    Input::BeginFrame();
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
    Input::SetMouseButton(0, true);  // pressed again before the frame ends: stays held
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ATapWithinOneFrameBeginsThenEndsThenLeaves) {
    Input::BeginFrame();
    Input::TouchDown(3, {5.0f, 6.0f});
    Input::TouchUp(3, {7.0f, 8.0f});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(7.0f, 8.0f));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
