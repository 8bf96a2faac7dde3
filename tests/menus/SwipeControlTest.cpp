/*
 * Drives SwipeCarousel, a row or column of blocks that slides under a cursor, through simulated
 * touches, mouse strokes and direct writes to its state. The tests build a control, feed one input
 * per frame, let it run until it reports idle, then read the active index and the cursor's place.
 * Blocks are children of the cursor, so bringing block i to the centre moves the cursor the
 * opposite way: x = -2.5 * i in a row, y = +2.5 * i in a column, whose blocks run downwards. The
 * input lock is static, shared between controls, so several tests also check that it is given
 * back.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "TestNotifications.h"
#include "menus/SwipeCarousel.h"
#include "platform/Layers.h"

namespace {

using zx::Input;

// Supplies the control under test and two helpers for reading it. Expected positions in the tests
// rest on the 2.5 unit step set here, so a change to the block size or spacing changes nearly
// every number below.
class SwipeControlTest : public zxtest::MenuTest {
protected:
    /// A row (or column) under a collider 7.68 x 4 at the centre of the screen, blocks
    /// 2 wide with 0.5 between them: one step is 2.5 units.
    SwipeCarousel* Control(int blockCount, bool vertical = false, int hintMin = 0, int hintMax = 0,
                           bool followsFinger = false) {
        SwipeCarousel* control = nullptr;
        Construct([&] {
            zx::SceneObject* o = Box("swipe", {0.0f, 0.0f, -5.0f}, {7.68f, 4.0f});
            control = o->AddComponent<SwipeCarousel>();
            // Without this the control keeps its own default ratio, 0.0075, and the row trails
            // behind the pointer; with it the row covers the same distance as the pointer.
            if (followsFinger) {
                control->screenToSwipeRatio = SwipeCarousel::FingerRatio(camera->orthographicSize);
            }
            control->verticalControl = vertical;
            control->blockSize = {2.0f, 2.0f};
            control->blockSpacing = {0.5f, 0.5f};
            control->hintMinIndex = hintMin;
            control->hintMaxIndex = hintMax;
            control->touchEventsEnabled = true;
            control->touchDownNotification = TestNtf::NTF_TEST_DOWN;
            control->touchUpNotification = TestNtf::NTF_TEST_UP;
        });
        // Blocks come after size, spacing and hints are set, because their positions and the
        // cursor's range are worked out from those values.
        for (int i = 0; i < blockCount; ++i) {
            control->AppendBlock();
        }
        return control;
    }

    // Reads the cursor along the axis the control travels on. The sign differs by direction: block
    // 2 centred reads -5 in a row and +5 in a column.
    float CursorAxis(const SwipeCarousel* c) const {
        const glm::vec3 p = c->cursor->transform().localPosition();
        return c->verticalControl ? p.y : p.x;
    }

    // Runs at least one frame before looking at isIdle, so input given just before the call is
    // taken up first. The cap keeps a control that never settles from hanging the test; reaching
    // it raises no failure here, so callers have to assert on the result themselves.
    void SettleFrames(SwipeCarousel* c, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (c->isIdle) {
                return;
            }
        }
    }
};

// Four blocks span three steps, so the row's cursor travels from 0 to -3 * 2.5 = -7.5. In the
// column one hinted block at each end leaves only blocks 1 and 2 to centre, at 2.5 and 5.0. There
// cursorMax belongs to the first end and is the smaller number, so the two names can't be read as
// a numeric order for columns.
TEST_F(SwipeControlTest, LaysBlocksOutUnderTheCursorAndSetsTheTravelRange) {
    SwipeCarousel* row = Control(4);
    ASSERT_EQ(row->blocks.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SwipeBlock* b = row->blocks[static_cast<size_t>(i)].get();
        EXPECT_EQ(b->index, i);
        EXPECT_EQ(b->gameObject().name(), "SwipeBlock" + std::to_string(i));
        EXPECT_EQ(b->transform().parent(), &row->cursor->transform());
        EXPECT_EQ(b->originalPosition, glm::vec3(2.5f * static_cast<float>(i), 0, 0));
        EXPECT_EQ(b->blockSize, glm::vec2(2, 2));
    }
    EXPECT_FLOAT_EQ(row->cursorMax, 0.0f);
    EXPECT_FLOAT_EQ(row->cursorMin, -7.5f);
    EXPECT_EQ(row->gameObject().layer, zx::Layers::NameToLayer("SwipeControl"));
    EXPECT_FLOAT_EQ(row->screenToSwipeRatio, 0.0075f);

    SwipeCarousel* column = Control(4, true, 1, 1);
    EXPECT_EQ(column->blocks[2]->originalPosition, glm::vec3(0, -5.0f, 0));
    EXPECT_FLOAT_EQ(column->cursorMax, 2.5f);
    EXPECT_FLOAT_EQ(column->cursorMin, 5.0f);
}

// Each case puts the cursor and momentum in place by hand and lets one frame handle the release.
// An end outranks momentum: at 0.6 with momentum -5 the row still returns to block 0. Inside the
// range these flings carry three blocks, held to the ends: from block 3 to 6 or 0, and from -12.5,
// which is block 5, to 8, cut to 7. Weak momentum picks the nearest, as 5.4 / 2.5 = 2.16 gives
// block 2. In a column positive momentum leads to higher indices, the reverse of a row.
TEST_F(SwipeControlTest, ReleaseChoosesTheTargetBlock) {
    const struct {
        const char* what;
        bool vertical;
        float cursor;  // along the axis, at release
        float momentum;
        int target;
    } cases[] = {
        {"beyond the first end", false, 0.6f, -5.0f, 0},
        {"beyond the last end", false, -18.1f, 5.0f, 7},
        {"flung forward next to block 3", false, -7.5f, -1.3f, 6},
        {"flung back next to block 3", false, -7.5f, 1.3f, 0},
        {"flung past the last block", false, -12.5f, -1.3f, 7},
        {"still next to block 2", false, -5.4f, 0.2f, 2},
        {"column flung down next to block 3", true, 7.5f, 60.0f, 6},
        {"column flung up next to block 3", true, 7.5f, -60.0f, 0},
        {"column beyond its first end", true, -0.6f, 60.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SwipeCarousel* control = Control(8, c.vertical);
        glm::vec3 p(0.0f);
        (c.vertical ? p.y : p.x) = c.cursor;
        control->cursor->transform().SetLocalPosition(p);
        // Marked as held and busy while no pointer is down, the control sees the next frame as the
        // moment of release.
        control->isRollOverStateOn = true;
        control->isIdle = false;
        control->momentum = c.momentum;
        Frame();
        // Read before settling, so the choice of target is checked apart from the glide that
        // follows.
        const glm::vec3 t = control->cursorTargetPosition;
        EXPECT_FLOAT_EQ(c.vertical ? t.y : t.x, (c.vertical ? 2.5f : -2.5f) * c.target);
        SettleFrames(control);
        EXPECT_TRUE(control->isIdle);
        EXPECT_EQ(control->GetActiveIndex(), c.target);
        EXPECT_FLOAT_EQ(CursorAxis(control), c.vertical ? 2.5f * c.target : -2.5f * c.target);
        // The next case builds its control at the same place, so this one is switched off first.
        control->gameObject().SetActive(false);
    }
}

// The finger pulls 3.2 units to the right while block 0 is already centred. The cursor may pass
// cursorMax by overSwipeTolerance and no further, and momentum is zero there, so the release
// brings it back to block 0 with nothing left of the stroke.
TEST_F(SwipeControlTest, DraggingPastTheFirstEndStopsAtTheTolerance) {
    SwipeCarousel* row = Control(5);
    Frame();
    Frame([&] { Input::TouchDown(0, ScreenOf({0.0f, 0.0f})); });
    EXPECT_TRUE(SwipeCarousel::SwipeControlHasInputLock());
    for (int i = 1; i <= 8; ++i) {
        Frame([&] { Input::TouchMove(0, ScreenOf({0.4f * static_cast<float>(i), 0.0f})); });
    }
    EXPECT_FLOAT_EQ(CursorAxis(row), row->cursorMax + row->overSwipeTolerance);
    EXPECT_FLOAT_EQ(row->momentum, 0.0f);

    Frame([&] { Input::TouchUp(0, ScreenOf({3.2f, 0.0f})); });
    EXPECT_EQ(recorder->received,
              (std::vector<std::string>{TestNtf::NTF_TEST_DOWN, TestNtf::NTF_TEST_UP}));
    // The lock is checked after the row has come to rest, not straight after the finger lifts.
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), 0);
    EXPECT_FLOAT_EQ(CursorAxis(row), 0.0f);
    EXPECT_FALSE(SwipeCarousel::SwipeControlHasInputLock());
}

// The finger covers 6 units in six frames. With a fling worth three blocks, as in the release
// cases, a row let go near block 1 or 2 reaches or passes block 4, where it is held.
TEST_F(SwipeControlTest, FastFlingLeftGlidesOnToTheLastBlock) {
    SwipeCarousel* row = Control(5);
    Frame();
    Frame([&] { Input::TouchDown(0, ScreenOf({3.0f, 0.0f})); });
    for (int i = 1; i <= 6; ++i) {
        Frame([&] { Input::TouchMove(0, ScreenOf({3.0f - static_cast<float>(i), 0.0f})); });
    }
    EXPECT_LT(row->momentum, -2.0f);
    const float released = CursorAxis(row);
    EXPECT_GT(released, -5.0f);  // let go short of block 2 ...
    Frame([&] { Input::TouchUp(0, ScreenOf({-3.0f, 0.0f})); });
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), 4);  // ... and flung on to the end
}

// The collider is 4 high and centred, so it ends at y = 2 and the move to y = 3 leaves it. That
// alone ends the grip and frees the lock; the later lift happens outside, so no touch-up
// notification is received.
TEST_F(SwipeControlTest, FingerSlidingOffReleasesTheRowWithoutTouchUp) {
    SwipeCarousel* row = Control(5);
    Frame();
    Frame([&] { Input::TouchDown(0, ScreenOf({0.0f, 0.0f})); });
    Frame([&] { Input::TouchMove(0, ScreenOf({-0.5f, 0.0f})); });
    Frame([&] { Input::TouchMove(0, ScreenOf({-0.5f, 3.0f})); });
    EXPECT_FALSE(row->isRollOverStateOn);
    EXPECT_FALSE(SwipeCarousel::SwipeControlHasInputLock());
    Frame([&] { Input::TouchUp(0, ScreenOf({-0.5f, 3.0f})); });
    SettleFrames(row);
    EXPECT_EQ(recorder->received, std::vector<std::string>{TestNtf::NTF_TEST_DOWN});
    EXPECT_EQ(row->GetActiveIndex(), 1);  // the small flick to the left carries one block on
}

TEST_F(SwipeControlTest, WithTheFingerRatioTheRowMovesAsFarAsTheFinger) {
    SwipeCarousel* row = nullptr;
    Construct([&] {
        zx::SceneObject* o = Box("swipe", {0.0f, 0.0f, -5.0f}, {7.68f, 4.0f});
        row = o->AddComponent<SwipeCarousel>();
        row->blockSize = {2.0f, 2.0f};
        row->blockSpacing = {0.5f, 0.5f};
        row->screenToSwipeRatio = SwipeCarousel::FingerRatio(camera->orthographicSize);
    });
    for (int i = 0; i < 5; ++i) {
        row->AppendBlock();
    }
    Frame();
    // A slow drag of 1.5 units (150 pixels) moves the row 1.5 units: more than half
    // a step, so the block it brought in is centred when the finger lets go.
    Frame([&] { Input::TouchDown(0, ScreenOf({1.0f, 0.0f})); });
    for (int i = 1; i <= 30; ++i) {
        Frame([&] { Input::TouchMove(0, ScreenOf({1.0f - 0.05f * static_cast<float>(i), 0.0f})); });
    }
    // The row stands at 1.5 / 2.5 = 0.6 of a step, nearer to block 1 than to block 0. The still
    // frames that follow keep the release from counting as a fling, which would carry the row
    // further.
    EXPECT_NEAR(CursorAxis(row), -1.5f, 0.03f);  // within a pixel or two of the finger
    for (int i = 0; i < 20; ++i) {
        Frame([&] { Input::TouchMove(0, ScreenOf({-0.5f, 0.0f})); });  // held still
    }
    Frame([&] { Input::TouchUp(0, ScreenOf({-0.5f, 0.0f})); });
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), 1);
}

// Blocks are 2 wide, so the one beside the centre covers x from 1.5 to 3.5. After the first tap
// block 2 stands where block 1 was, which is why the mouse click at the same x moves on by one
// more.
TEST_F(SwipeControlTest, ATapOnASideBlockBringsItToTheCentre) {
    SwipeCarousel* row = Control(5);
    Frame();
    // Block 1 lies 2.5 to the right of the centre; a tap on it, for finger and mouse.
    Frame([&] { Input::TouchDown(0, ScreenOf({2.5f, 0.2f})); });
    Frame([&] { Input::TouchUp(0, ScreenOf({2.5f, 0.2f})); });
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), 1);
    Frame([&] { Input::SetMouse(ScreenOf({2.5f, -0.3f}), true); });
    Frame([&] { Input::SetMouse(ScreenOf({2.5f, -0.3f}), false); });
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), 2);
    // A tap on the centred block, or between blocks, keeps the row where it is.
    Frame([&] { Input::TouchDown(0, ScreenOf({0.0f, 0.0f})); });
    Frame([&] { Input::TouchUp(0, ScreenOf({0.0f, 0.0f})); });
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), 2);
}

// The landing isn't plain rounding. A drag of 1.0 is 0.4 of a step and already moves one block on,
// while 0.5, or 0.2 of a step, falls back. The same holds past a whole step: 3.0 is 1.2 steps and
// lands on 1, 4.2 is 1.68 steps and lands on 2.
TEST_F(SwipeControlTest, AMouseDragMovesTheRowByTheBlocksItCovered) {
    // One step is 2.5 units (250 pixels here); slow or fast, no fling.
    struct Case {
        float dragged;  ///< units, to the left
        int frames;
        // Index of the block expected in the centre after the release, counted from block 0, where
        // each fresh row starts.
        int32_t lands;
    };
    for (const Case& c : {Case{0.5f, 20, 0}, Case{1.0f, 20, 1}, Case{1.25f, 4, 1},
                          Case{2.9f, 30, 1}, Case{3.0f, 3, 1}, Case{4.2f, 30, 2}}) {
        SCOPED_TRACE(c.dragged);
        SwipeCarousel* row = Control(5, false, 0, 0, true);
        Frame();
        // Starting right of the centre keeps the longest stroke, which ends at 2.0 - 4.2 = -2.2,
        // within the collider's half width of 3.84.
        const float from = 2.0f;
        Frame([&] { Input::SetMouse(ScreenOf({from, 0.0f}), true); });
        for (int i = 1; i <= c.frames; ++i) {
            const float x = from - c.dragged * static_cast<float>(i) / static_cast<float>(c.frames);
            Frame([&] { Input::SetMouse(ScreenOf({x, 0.0f}), true); });
        }
        Frame([&] { Input::SetMouse(ScreenOf({from - c.dragged, 0.0f}), false); });
        SettleFrames(row);
        EXPECT_EQ(row->GetActiveIndex(), c.lands);
        // Destroyed, with a frame run afterwards, before the next case puts a new row in the same
        // place.
        zx::Scene::Get().Destroy(&row->gameObject());
        Frame();
    }
}

// Momentum builds up under the mouse just as under a finger, so the difference lies in how the
// release is handled: the row goes to the nearest block instead of flinging on.
TEST_F(SwipeControlTest, AMouseDragLandsWhereItWasLetGoWithoutAFling) {
    SwipeCarousel* row = Control(5);
    Frame();
    // The same quick stroke that flings a finger's row on to the end.
    Frame([&] { Input::SetMouse(ScreenOf({3.0f, 0.0f}), true); });
    for (int i = 1; i <= 6; ++i) {
        Frame([&] { Input::SetMouse(ScreenOf({3.0f - static_cast<float>(i), 0.0f}), true); });
    }
    EXPECT_LT(row->momentum, -2.0f);
    // Taken before the button is let go, since the cursor moves on towards its target afterwards.
    const int32_t under = row->NearestIndex();
    Frame([&] { Input::SetMouse(ScreenOf({-3.0f, 0.0f}), false); });
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), under);
    EXPECT_LT(under, 4);
}

// An empty control answers -1 for both the nearest and the active index. A full press, drag and
// release must leave the cursor at 0 instead of choosing a block that doesn't exist.
TEST_F(SwipeControlTest, ControlWithoutBlocksHasNoNearestIndexAndChoosesNone) {
    SwipeCarousel* row = Control(0);
    EXPECT_EQ(row->NearestIndex(), -1);
    Frame();
    Frame([&] { Input::TouchDown(0, ScreenOf({0.0f, 0.0f})); });
    Frame([&] { Input::TouchMove(0, ScreenOf({-1.0f, 0.0f})); });
    Frame([&] { Input::TouchUp(0, ScreenOf({-1.0f, 0.0f})); });
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), -1);
    EXPECT_FLOAT_EQ(CursorAxis(row), 0.0f);
}

// A centred block has full size. In ScaleDefault its neighbours, 2.6 away, shrink to 0.5 + 0.5 *
// (1 - 0.65) = 0.675, while ScaleBorder leaves them at 1. Blocks two steps away are switched off
// in both modes.
TEST_F(SwipeControlTest, BlocksShrinkWithDistanceAndVanishBeyondTheInvisibleDistance) {
    SwipeCarousel* row = Control(5);
    // Changed after five blocks were laid out at 2.5; the sizes expected below use 2.6, so the row
    // has to place its blocks anew.
    row->blockSpacing = {0.6f, 0.6f};  // one step 2.6
    EXPECT_EQ(row->AppendCustomBlock(nullptr), nullptr);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: Cannot add a null object to the swipe control!"));
    zx::SceneObject* plain = zx::Scene::Get().CreateObject("plain");
    EXPECT_EQ(row->AppendCustomBlock(plain), nullptr);
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: Unable to get swipe control block script from object: plain"));

    // A custom block needs a SwipeBlock component to be accepted. It gets index 5, straight after
    // the five existing blocks, which shows that the two refused calls left no gap.
    zx::SceneObject* custom = zx::Scene::Get().CreateObject("custom");
    custom->AddComponent<SwipeBlock>();
    SwipeBlock* added = row->AppendCustomBlock(custom);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->index, 5);
    EXPECT_EQ(row->blocks.size(), 6u);

    const struct {
        SwipeCarousel::ScaleMode mode;
        float centre, next;  // scale of the centred block and of its neighbours
    } cases[] = {{SwipeCarousel::ScaleDefault, 1.0f, 0.5f + 0.5f * (1.0f - 2.6f / 4.0f)},
                 {SwipeCarousel::ScaleBorder, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        row->scaleMode = c.mode;
        row->SnapToBlockIndex(2);
        Frame();
        SettleFrames(row);
        EXPECT_EQ(row->GetActiveIndex(), 2);
        EXPECT_FLOAT_EQ(row->blocks[2]->transform().localScale().x, c.centre);
        EXPECT_FLOAT_EQ(row->blocks[1]->transform().localScale().x, c.next);
        EXPECT_FLOAT_EQ(row->blocks[3]->transform().localScale().x, c.next);
        EXPECT_FALSE(row->blocks[0]->gameObject().activeSelf());  // 5.2 away
        EXPECT_FALSE(row->blocks[4]->gameObject().activeSelf());
        // Going back to the first block shows that a hidden block is switched on again, and makes
        // the second mode start away from block 2.
        row->SnapToBlockIndex(0);
        Frame();
        SettleFrames(row);
        EXPECT_TRUE(row->blocks[0]->gameObject().activeSelf());
    }
}

// With one hint at each end, blocks 1 to 3 of the five can be centred. Travel to 0 is therefore
// held at block 1 (-2.5) and travel to 4 at block 3 (-7.5).
TEST_F(SwipeControlTest, HintIndicesKeepEndBlocksFromBeingCentred) {
    SwipeCarousel* row = Control(5, false, 1, 1);
    row->TravelToBlockIndex(0);
    EXPECT_FLOAT_EQ(row->cursorTargetPosition.x, -2.5f);
    row->TravelToBlockIndex(4);
    EXPECT_FLOAT_EQ(row->cursorTargetPosition.x, -7.5f);
    row->TravelToBlockIndex(9);  // out of range: ignored
    EXPECT_FLOAT_EQ(row->cursorTargetPosition.x, -7.5f);
    SettleFrames(row);
    EXPECT_EQ(row->GetActiveIndex(), 3);
}

// The row is destroyed while the finger is still down, so no release ever reaches it. The grip
// flag is static and outlives the row; left set, it would report a grip that no control holds.
TEST_F(SwipeControlTest, GripReadsFalseOnceTheLastControlIsGone) {
    SwipeCarousel* row = Control(3);
    Frame([&] { Input::TouchDown(0, ScreenOf({0.0f, 0.0f})); });
    ASSERT_TRUE(SwipeCarousel::SwipeControlHasInputLock());
    zx::Scene::Get().Destroy(&row->gameObject());
    // Carries out the destruction now, without running a frame that could handle the touch first.
    zx::Scene::Get().FlushDestroyed();
    EXPECT_FALSE(SwipeCarousel::SwipeControlHasInputLock());
    EXPECT_FALSE(SwipeCarousel::swipeControlHasGrip);
}

}  // namespace
