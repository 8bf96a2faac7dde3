// Formatting, text wrapping, angles, dates and the plane geometry helpers.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/GameSession.h"
#include "core/SceneHelpers.h"
#include "platform/Layers.h"
#include "util/PlaneGeometry.h"

namespace {

// Pins down the exact results of the text, angle, date, object tree and plane geometry helpers,
// mostly through direct calls with known answers. The date tests also swap the clock behind
// LocalNowTicks by way of the static clockOverride, and must set it back to null or later tests
// would read a false time. Tests that need frames, a scene or the captured log run on SceneTest.
TEST(Formatting, GroupsThousandsAndPadsByDigitCount) {
    EXPECT_EQ(SceneHelpers::FormatValue(int64_t{1234567}), "1,234,567");
    EXPECT_EQ(SceneHelpers::FormatValue(int64_t{0}), "0");
    EXPECT_EQ(SceneHelpers::FormatValue(int64_t{-4980}), "-4,980");
    EXPECT_EQ(SceneHelpers::FormatValue(int64_t{9223372036854775807}), "9,223,372,036,854,775,807");
    struct Case {
        int32_t value, digits;
        const char* text;
    };
    // Zeros are added before the grouping, so 5 in 4 digits gives "0,005". A longer value is not
    // cut (123456 in 5), and a width of 12 gets no padding at all.
    const Case cases[] = {
        {5, 2, "05"},        {5, 3, "005"}, {5, 4, "0,005"}, {123456, 5, "123,456"},
        {5, 7, "0,000,005"}, {5, 12, "5"},  {5, 1, "5"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SceneHelpers::FormatValue(c.value, c.digits), c.text)
            << c.value << " with " << c.digits;
    }
}

TEST(Formatting, NumberCountsDigits) {
    EXPECT_EQ(SceneHelpers::GetNumberCount(99999), 5);
    EXPECT_EQ(SceneHelpers::GetNumberCount(100000), 6);
    // The sign is not counted, and zero still has one digit.
    EXPECT_EQ(SceneHelpers::GetNumberCount(-5), 1);
    EXPECT_EQ(SceneHelpers::GetNumberCount(0), 1);
    EXPECT_EQ(SceneHelpers::GetNumberCount(2147483647), 10);
}

TEST(Formatting, WrapsAtBlanksAfterTheWidth) {
    // The break waits for the first blank at or past the width, so a line may run longer than 5.
    // The blank after "ab" comes too early; the one after "cd" stays, and the newline follows it.
    EXPECT_EQ(SceneHelpers::BoxStringAtCharCount(5, "ab cd ef"), "ab cd \nef\n");
    EXPECT_EQ(SceneHelpers::BoxStringAtCharCount(5, "one\ntwo"), "one\ntwo\n");
    EXPECT_EQ(SceneHelpers::BoxStringAtCharCountNoReturnAtTheEnd(5, "ab cd ef"), "ab cd \nef");
    EXPECT_EQ(SceneHelpers::BoxStringAtCharCount(3, "abc "), "abc \n")
        << "a trailing blank gets no break";
    // Reversed by character, not by byte: in UTF-8 the ñ takes two bytes, which a bytewise
    // reversal would swap into invalid text.
    EXPECT_EQ(SceneHelpers::ReverseString("añb"), "bña");
}

TEST(Angles, SignedAnglesAboutAnAxisAndInThePlane) {
    EXPECT_NEAR(SceneHelpers::AngleSigned({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90.0f, 1e-3f);
    // Swapping the two vectors flips the sign.
    EXPECT_NEAR(SceneHelpers::AngleSigned({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90.0f, 1e-3f);
    glm::quat north = zx::Transform::EulerToQuat({0, 0, 0});
    glm::quat east = zx::Transform::EulerToQuat({0, 90, 0});
    glm::quat west = zx::Transform::EulerToQuat({0, 270, 0});
    EXPECT_NEAR(SceneHelpers::GetSignedAngleOn2DPlane(north, east), 90.0f, 1e-3f);
    // From 90 to 270 is +180 and back is -180; both are reported as +180, so callers need not
    // handle two values for one half turn.
    EXPECT_NEAR(SceneHelpers::GetSignedAngleOn2DPlane(east, west), 180.0f, 1e-3f);
    EXPECT_NEAR(SceneHelpers::GetSignedAngleOn2DPlane(west, east), 180.0f, 1e-3f)
        << "a half turn reads as +180, never -180";
}

using Dates = zxtest::SceneTest;

TEST_F(Dates, TicksCountFromYearOne) {
    EXPECT_EQ(SceneHelpers::TicksFromDate(1, 1, 1), 0);
    // A well-known value: 2017-01-01 00:00 is 636188256000000000 ticks.
    EXPECT_EQ(SceneHelpers::TicksFromDate(2017, 1, 1), 636188256000000000LL);
    // The 29th lies between the two dates, so they are two days apart. Century years are leap
    // years only when divisible by 400, as 2000 is.
    EXPECT_EQ(SceneHelpers::TicksFromDate(2000, 3, 1) - SceneHelpers::TicksFromDate(2000, 2, 28),
              2 * SceneHelpers::kTicksPerDay)
        << "2000 is a leap year";
    SceneHelpers::clockOverride = [] { return int64_t{42}; };
    EXPECT_EQ(SceneHelpers::LocalNowTicks(), 42);
    SceneHelpers::clockOverride = nullptr;
    EXPECT_GT(SceneHelpers::LocalNowTicks(), SceneHelpers::TicksFromDate(2020, 1, 1));
}

TEST_F(Dates, AReplayedSessionsCalendarRunsWithTheFramesNotTheWall) {
    const int64_t epoch = GameSession::SessionEpochTicks();
    GameSession::UseFrameClock(epoch);
    EXPECT_EQ(epoch, SceneHelpers::TicksFromDate(2026, 1, 1, 12, 0, 0));
    EXPECT_EQ(SceneHelpers::LocalNowTicks(), epoch);
    // 600 frames of 1/60 s make ten seconds. The tolerance of a millisecond takes up the rounding
    // of the frame time.
    Step(600, 1.0f / 60.0f);
    const int64_t tenSeconds = SceneHelpers::LocalNowTicks() - epoch;
    EXPECT_NEAR(static_cast<double>(tenSeconds), 10.0 * SceneHelpers::kTicksPerSecond,
                0.001 * SceneHelpers::kTicksPerSecond);
    // The time scale stops the game, not the calendar; the wall does nothing to it.
    zx::Time::timeScale = 0.0f;
    // Another 60 frames at time scale 0 still add a full second, which gives the 11 below. The
    // scale is static and is set back straight after.
    Step(60, 1.0f / 60.0f);
    zx::Time::timeScale = 1.0f;
    EXPECT_NEAR(static_cast<double>(SceneHelpers::LocalNowTicks() - epoch),
                11.0 * SceneHelpers::kTicksPerSecond, 0.001 * SceneHelpers::kTicksPerSecond);
    // With no frame between them two reads are identical, which a wall clock would not promise.
    EXPECT_EQ(SceneHelpers::LocalNowTicks(), SceneHelpers::LocalNowTicks());
    SceneHelpers::clockOverride = nullptr;
}

TEST_F(Dates, TimeToMidnightOfTheStartDay) {
    int64_t start = SceneHelpers::TicksFromDate(2026, 12, 23, 23, 0, 0);
    // From 23:00 one hour is left, 3600 s. With -3601 s the remainder would be one second below
    // zero, and the result stops at 0.
    EXPECT_EQ(SceneHelpers::AvaliateTime24h(start, 0.0), SceneHelpers::kTicksPerSecond * 3600);
    EXPECT_EQ(SceneHelpers::AvaliateTime24h(start, -3601.0), 0) << "past midnight";
}

using ObjectTree = zxtest::SceneTest;

TEST_F(ObjectTree, FindsAParentByNamePrefixAndSetsLayersRecursively) {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject("EnemyCar");
    zx::SceneObject* mid = scene.CreateObject("Body", &root->transform());
    zx::SceneObject* leaf = scene.CreateObject("Wheel", &mid->transform());
    leaf->SetActive(false);
    // The search climbs from the leaf and ignores case: "enemy" matches the start of "EnemyCar".
    EXPECT_EQ(SceneHelpers::GetTransformParentByName(&leaf->transform(), "enemy"),
              &root->transform());
    // The given transform is itself the first candidate.
    EXPECT_EQ(SceneHelpers::GetTransformParentByName(&leaf->transform(), "Wheel"),
              &leaf->transform());
    EXPECT_EQ(SceneHelpers::GetTransformParentByName(&leaf->transform(), "Tank"), nullptr);
    SceneHelpers::SetLayerRecursively(*root, "Collision");
    EXPECT_EQ(leaf->layer, zx::Layers::NameToLayer("Collision")) << "inactive ones too";
    // An unknown layer name is logged and the layers stay as they were.
    SceneHelpers::SetLayerRecursively(*root, "NoSuchLayer");
    EXPECT_EQ(root->layer, zx::Layers::NameToLayer("Collision"));
    EXPECT_TRUE(zx::Log::CapturedContains("Unknown layer"));
}

TEST(Identifiers, GuidsAreNewEachTime) {
    std::string a = SceneHelpers::GetUniqueIdentifier();
    std::string b = SceneHelpers::GetUniqueIdentifier();
    // 32 hex digits and four dashes. The character at index 14 is the version digit, 4 for a
    // random GUID.
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, b);
}

TEST(Shuffle, KeepsEveryElement) {
    std::vector<int> v = {0, 1, 2, 3, 4, 5, 6, 7};
    SceneHelpers::mShuffle(v);
    // The shuffled order is random, so the values are sorted before comparing; a lost or doubled
    // element still shows.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(Geometry, PointTestsAndRotations) {
    EXPECT_FALSE(PlaneGeometry::PointInRect({0, 5}, PlaneRect{0, 0, 10, 10})) << "edge is outside";
    EXPECT_TRUE(PlaneGeometry::PointInRect({1, 5}, PlaneRect{0, 0, 10, 10}));
    EXPECT_FALSE(PlaneGeometry::PointInRect(10, 5, 0, 0, 10, 10));
    // 3² + 4² is exactly 5². With 4.1 the sum is 25.81, just outside.
    EXPECT_TRUE(PlaneGeometry::PointInCircle(3, 4, 0, 0, 5)) << "on the circle is inside";
    EXPECT_FALSE(PlaneGeometry::PointInCircle(3, 4.1f, 0, 0, 5));
    // The sign tells the turn from the first point over the second to the third: 1
    // counterclockwise, -1 clockwise, 0 on one line.
    EXPECT_EQ(PlaneGeometry::Orientation(0, 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(PlaneGeometry::Orientation(0, 0, 1, 0, 0, -1), -1);
    EXPECT_EQ(PlaneGeometry::Orientation(0, 0, 1, 0, 2, 0), 0);
    EXPECT_TRUE(PlaneGeometry::PointInTriangle(0.5f, 0, 0, 0, 1, 0, 0, 1)) << "on an edge";
    EXPECT_FALSE(PlaneGeometry::PointInTriangle(1, 1, 0, 0, 1, 0, 0, 1));
    float x, y;
    // Positive angles turn counterclockwise: (1, 0) goes to (0, 1).
    PlaneGeometry::Rotate(90, 1, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-5f);
    EXPECT_NEAR(y, 1, 1e-5f);
    // Here the last pair of inputs is the pivot: (2, 1) lies one to the right of (1, 1), and the
    // half turn puts it one to the left, at (0, 1).
    PlaneGeometry::Rotate(180, 2, 1, 1, 1, x, y);
    EXPECT_NEAR(x, 0, 1e-5f);
    EXPECT_NEAR(y, 1, 1e-5f);
}

}  // namespace
