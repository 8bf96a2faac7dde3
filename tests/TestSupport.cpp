/*
 * Resets engine and game statics before and after a test case, gives it a save folder of its own,
 * and drives the scene by hand with fixed frame times.
 */
#include "TestSupport.h"

#include <unistd.h>
#include <atomic>

#include "platform/Screen.h"
#include "platform/Templates.h"

namespace zxtest {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart; the counter keeps folders within one
    // process apart.
    path_ = std::filesystem::temp_directory_path() /
            ("zx-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // With ec a failed removal is reported instead of thrown; an exception leaving a destructor
    // would end the process.
    std::filesystem::remove_all(path_, ec);
}

void SceneTest::SetUp() {
    zx::Log::BeginCapture();
    zx::Log::ResetCounts();
    zx::Scene::Reset();
    zx::Input::Reset();
    zx::Screen::Reset();
    zx::Random::InitState(1234);
    ResetGameStatics();
    static std::atomic<int> counter{0};
    saveDir = std::filesystem::temp_directory_path() /
              ("zx-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(saveDir);
    std::string error;
    ASSERT_TRUE(zx::Storage::SetSaveDir(saveDir.string(), &error)) << error;
}

void SceneTest::TearDown() {
    zx::Scene::Reset();
    zx::Screen::Reset();
    ResetGameStatics();
    zx::Log::EndCapture();
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
}

void SceneTest::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        zx::Input::BeginFrame();
        zx::Scene::Get().Frame(dt);
    }
}

void SceneTest::StepSeconds(float seconds, float dt) {
    // Adding 0.5 rounds to the nearest frame: a quotient of 59.99 gives 60 frames, not 59.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames, dt);
}

}  // namespace zxtest
