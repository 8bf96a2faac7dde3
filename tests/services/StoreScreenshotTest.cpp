// The store-screenshot tool as the game manager's template sets it up: silent
// but for a warning in a headless session, a real picture three times the
// screen's size in an offscreen one. The offscreen case runs in a child copy
// of this program, so a machine without a GL driver skips it cleanly and the
// driver's own allocations stay out of this process's leak check.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "content/Content.h"
#include "content/ManagerTemplates.h"
#include "flow/GameManager.h"
#include "menus/MenuManager.h"
#include "platform/Backend.h"
#include "platform/Gui.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/ScreenCapture.h"
#include "platform/Templates.h"
#include "platform/WindowBackend.h"
#include "services/StoreScreenshots.h"

namespace {

// Only the presence of this environment variable counts, not its value: the parent test sets it on
// the child's command line and InChild() checks for non-null.
constexpr const char* kChildFlag = "ZX_TEST_CAPTURE_CHILD";

bool InChild() {
    return std::getenv(kChildFlag) != nullptr;
}

/// One press and release of "a", a frame each, as the window backend feeds keys.
void PressA() {
    // The press and the release each get their own input frame and scene frame, so the scene sees
    // the key go down in one frame and up in the next.
    for (bool down : {true, false}) {
        zx::Input::BeginFrame();
        zx::Input::SetKey(zx::Key::A, down);
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
}

int CountLines(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : zx::Log::Captured()) {
        // The comparison adds 1 or 0, so a line holding the fragment twice still counts once.
        n += line.find(fragment) != std::string::npos;
    }
    return n;
}

// Gives each test the manager templates and a fresh screenshot tool. The capture hook and the
// picture counter are static, so they outlive the scene and have to be put back by hand.
class StoreScreenshotTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        zx::Templates::Clear();
        content::RegisterManagerTemplates();
        // Numbering restarts here, which is why every test can expect its first picture to be
        // screen_01.png.
        StoreScreenshots::debugStoreScreenshotID = 0;
    }
    void TearDown() override {
        SceneTest::TearDown();
        zx::Templates::Clear();
        // Drops a hook set by this test, so that no later test calls into it.
        StoreScreenshots::capture = nullptr;
        StoreScreenshots::debugStoreScreenshotID = 0;
    }
};

TEST_F(StoreScreenshotTest, AHeadlessSessionWarnsOncePerPressAndWritesNothing) {
    // A hook left from some earlier session must not outlive it.
    StoreScreenshots::capture = [](const std::string&, int32_t, std::string*) { return true; };
    // Creating the manager is what has to replace the hook planted above: with no screen to
    // capture, the tool must end up with an empty one.
    zx::SceneObject* manager = zx::Templates::Instantiate("Managers/GameManager");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetComponent<StoreScreenshots>(), nullptr);
    EXPECT_FALSE(zx::ScreenCapture::Available());
    EXPECT_FALSE(static_cast<bool>(StoreScreenshots::capture));

    PressA();
    // Holding or leaving the key alone captures nothing.
    zx::Input::BeginFrame();
    // The second press: the key goes down once and stays down for five steps. Together with
    // PressA() that makes two presses, hence the two warnings below, one for each file name.
    zx::Input::SetKey(zx::Key::A, true);
    Step(5);
    zx::Input::BeginFrame();
    zx::Input::SetKey(zx::Key::A, false);
    zx::Scene::Get().Frame(1.0f / 60.0f);
    Step(5);

    EXPECT_EQ(CountLines("WARNING: no screen to capture"), 2);
    EXPECT_EQ(CountLines("screen_01.png"), 1);
    EXPECT_EQ(CountLines("screen_02.png"), 1);
    // The counter moves on even when nothing is written: two presses take it from 0 to 2.
    EXPECT_EQ(StoreScreenshots::debugStoreScreenshotID, 2);
    EXPECT_FALSE(std::filesystem::exists(saveDir / "screenshots" / "screen_01.png"));
}

TEST(ScreenCapture, TheCpuScaleKeepsFlatAreasAndBlendsOnlyAtEdges) {
    // Two pixels, black and white, side by side.
    zx::Image frame;
    frame.width = 2;
    frame.height = 1;
    frame.rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    zx::Image big = zx::ScreenCapture::ScaleUp(frame, 3);
    ASSERT_EQ(big.width, 6);
    ASSERT_EQ(big.height, 3);
    ASSERT_EQ(big.rgba.size(), 6u * 3u * 4u);
    // Reads the first of the four bytes of a pixel in a row of six pixels; red(4, 1) is byte (6 +
    // 4) * 4 = 40.
    auto red = [&](int x, int y) { return big.rgba[(static_cast<size_t>(y) * 6 + x) * 4]; };
    for (int y = 0; y < 3; ++y) {
        // With linear sampling at pixel centres, output column x falls at (x + 0.5) / 3 - 0.5 in
        // the source. Columns 0 and 1 land at or before the black centre, 4 and 5 at or past the
        // white one, and only 2 and 3, at 1/3 and 2/3, lie between the two.
        EXPECT_EQ(red(0, y), 0);
        EXPECT_EQ(red(1, y), 0);
        EXPECT_EQ(red(4, y), 255);
        EXPECT_EQ(red(5, y), 255);
        // Across the seam the values rise, as a linear filter draws them.
        EXPECT_GT(red(2, y), 0);
        EXPECT_LT(red(2, y), red(3, y));
        EXPECT_LT(red(3, y), 255);
    }
    EXPECT_EQ(big.rgba[3], 255);

    // A frame shorter than its size claims gives nothing rather than reading past it.
    frame.rgba.resize(5);
    // Two pixels need 8 bytes and only 5 are left; a width of 0 is how ScaleUp reports that it
    // made no picture.
    EXPECT_EQ(zx::ScreenCapture::ScaleUp(frame, 3).width, 0);
}

TEST(StoreScreenshot, OffscreenCaptureRunsInAChild) {
    if (InChild()) {
        GTEST_SKIP() << "this is the child";
    }
    zxtest::TempDir dir;
    // The variables are set through env, so they reach the child alone. The link to this program
    // is resolved here because /proc/self/exe inside the command would name whichever process
    // opened it. The filter keeps the child to the CaptureChild tests, and 2>&1 brings its error
    // output into the same pipe.
    std::string cmd = std::string("env ") + kChildFlag +
                      "=1 ASAN_OPTIONS=detect_leaks=0 XDG_CACHE_HOME='" + dir.file("cache") +
                      "' '" + std::filesystem::read_symlink("/proc/self/exe").string() +
                      "' --gtest_filter='CaptureChild.*' 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    // Reads to the end of the output before pclose, since the checks below search the whole text.
    // A line longer than the buffer arrives in pieces that the appending joins again.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    int status = pclose(pipe);
    // Has to come before the checks below: without a GL context the child's tests skip, which
    // leaves its exit status at 0 but prints no OK lines.
    if (output.find("NO GL CONTEXT") != std::string::npos) {
        GTEST_SKIP() << output;
    }
    EXPECT_EQ(status, 0) << output;
    // A zero status is not enough, as a run whose tests were all skipped also ends with 0. The OK
    // line shows that each test really ran and passed.
    for (const char* name : {"CaptureChild.PressingAWritesAPngThreeTimesTheScreen",
                             "CaptureChild.TheBootedGameCapturesItsMainMenu"}) {
        EXPECT_NE(output.find(std::string("[       OK ] ") + name), std::string::npos)
            << name << "\n"
            << output;
    }
}

// Adds a running window backend to the fixture. In an ordinary run these tests skip themselves;
// they do their work only in the process started by the parent test above.
class CaptureChild : public StoreScreenshotTest {
protected:
    void SetUp() override {
        if (!InChild()) {
            GTEST_SKIP() << "runs in the child of StoreScreenshot.OffscreenCaptureRunsInAChild";
        }
        StoreScreenshotTest::SetUp();
        std::string error;
        backend = zx::MakeWindowBackend(zx::WindowOptions{true}, &error);
        // The null check comes first, so Start is not called on a backend that could not be made.
        if (!backend || !backend->Start(&error)) {
            // The parent searches the child's output for this exact text, so the two must be
            // changed together.
            std::printf("NO GL CONTEXT: %s\n", error.c_str());
            GTEST_SKIP() << error;
        }
        backend->PollEvents();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after SetUp has skipped. Outside the child the base SetUp
        // never ran, so there is nothing to undo.
        if (!InChild()) {
            return;
        }
        // The GUI and the scene are emptied while the backend still exists. After a failed start
        // the pointer may be null, and reset() then does nothing.
        zx::Gui::Clear();
        zx::Scene::Reset();
        backend.reset();
        StoreScreenshotTest::TearDown();
    }
    std::unique_ptr<zx::Backend> backend;
};

TEST_F(CaptureChild, PressingAWritesAPngThreeTimesTheScreen) {
    struct Painter : zx::Component {
        // Paints a 768 by 1024 screen: red above, blue below and a green square in the top left
        // corner. The layout has no symmetry, so a flipped or mirrored picture fails the colour
        // checks.
        void OnGUI() override {
            zx::Gui::DrawRect({0, 0, 768, 512}, {1, 0, 0, 1});
            zx::Gui::DrawRect({0, 512, 768, 512}, {0, 0, 1, 1});
            zx::Gui::DrawRect({0, 0, 100, 100}, {0, 1, 0, 1}, -5);
        }
    };
    zx::Scene::Get().CreateObject("Painter")->AddComponent<Painter>();
    ASSERT_NE(zx::Templates::Instantiate("Managers/GameManager"), nullptr);
    // The counterpart of the headless test: with a backend running, creating the manager leaves a
    // usable hook.
    ASSERT_TRUE(static_cast<bool>(StoreScreenshots::capture));
    Step(2);
    PressA();

    const std::filesystem::path shot = saveDir / "screenshots" / "screen_01.png";
    zx::Image img;
    std::string error;
    ASSERT_TRUE(zx::Image::Load(shot.string(), img, &error)) << error;
    EXPECT_EQ(img.width, 3 * 768);
    EXPECT_EQ(img.height, 3 * 1024);
    // Takes a position in the enlarged picture, counted from the top left, and returns its colour
    // without alpha.
    auto at = [&](int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // The picture stands upright and every part keeps its place, three times larger.
    EXPECT_EQ(at(3 * 384, 3 * 300), glm::ivec3(255, 0, 0));
    EXPECT_EQ(at(3 * 384, 3 * 900), glm::ivec3(0, 0, 255));
    EXPECT_EQ(at(3 * 50, 3 * 50), glm::ivec3(0, 255, 0));
    EXPECT_EQ(at(3 * 99, 3 * 50), glm::ivec3(0, 255, 0));
    // The square ends at screen column 100, which is picture column 300. Columns 297 (3 * 99) and
    // 305 (3 * 101 + 2) lie on either side of the edge, clear of the blend right at the seam.
    EXPECT_EQ(at(3 * 101 + 2, 3 * 50), glm::ivec3(255, 0, 0));
    EXPECT_FALSE(zx::Log::CapturedContains("WARNING"));
}

TEST_F(CaptureChild, TheBootedGameCapturesItsMainMenu) {
    std::string error;
    ASSERT_TRUE(zx::Resources::Init("", &error)) << error;
    zx::Templates::Clear();
    content::RegisterTemplates();
    content::BuildBootScene();
    // Steps until the main menu has settled. The manager may not exist in the first frames, so the
    // null check guards the rest of the condition. The limit of 600 keeps a boot that never
    // settles from hanging the run; the assertions after the loop then fail.
    for (int frame = 0; frame < 600; ++frame) {
        GameManager* flow = GameManager::Get();
        if (flow != nullptr && flow->mainMenu == GameManager::MenuCtrl::Idle &&
            MenuManager::GetInstance()->IsMenuIdle()) {
            break;
        }
        Step();
    }
    ASSERT_NE(GameManager::Get(), nullptr);
    ASSERT_EQ(GameManager::Get()->mainMenu, GameManager::MenuCtrl::Idle);
    PressA();
    PressA();

    for (const char* name : {"screen_01.png", "screen_02.png"}) {
        zx::Image img;
        ASSERT_TRUE(zx::Image::Load((saveDir / "screenshots" / name).string(), img, &error))
            << name << ": " << error;
        EXPECT_EQ(img.width, 2304);
        EXPECT_EQ(img.height, 3072);
        // The menu over the play scene, not a flat or black frame.
        int changes = 0;
        // Samples every 48th pixel, 48 columns by 64 rows or 3072 points, and counts those whose
        // summed colour difference from the top left pixel exceeds 60. Differences of 30, 20 and 5
        // add up to 55 and do not count; 30, 20 and 15 do. A flat frame scores 0.
        const uint8_t* first = img.rgba.data();
        for (int y = 0; y < img.height; y += 48) {
            for (int x = 0; x < img.width; x += 48) {
                const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                changes += std::abs(p[0] - first[0]) + std::abs(p[1] - first[1]) +
                               std::abs(p[2] - first[2]) >
                           60;
            }
        }
        EXPECT_GT(changes, 200) << name;
    }
}

}  // namespace
