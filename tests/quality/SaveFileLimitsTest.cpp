// Every file in the save folder has a size it can be at most. A huge file in
// its place (here a sparse one, which costs no disk) is read no further than
// that, said in the log, and the game carries on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TestSupport.h"
#include "platform/Storage.h"
#include "platform/WindowBackend.h"
#include "profile/ProfileManager.h"
#include "services/NewsManager.h"
#include "sound/SoundManager.h"

namespace {

constexpr uintmax_t kHuge = 256ull << 20;

class SaveFileLimitsTest : public zxtest::SceneTest {
protected:
    void MakeHuge(const std::string& name) const {
        const std::filesystem::path path = saveDir / name;
        std::ofstream(path) << '\1';
        std::filesystem::resize_file(path, kHuge);
    }
};

TEST_F(SaveFileLimitsTest, AHugeFileInPlaceOfEachSaveIsReadNoFurtherThanItsSize) {
    struct Case {
        const char* file;
        std::function<void()> load;
        const char* says;
    };
    const Case cases[] = {
        {"profiles.dat",
         [] { zx::Scene::Get().CreateObject("Profile")->AddComponent<ProfileManager>(); },
         "holds more than the 140 bytes it can have (268435456 bytes)"},
        {"sound.dat",
         [] {
             auto* sound = zx::Scene::Get().CreateObject("Sound")->AddComponent<SoundManager>();
             sound->Initiate();
         },
         "holds more than the 2 bytes it can have (268435456 bytes)"},
        {"newsfeed.dat", [] { zx::Scene::Get().CreateObject("News")->AddComponent<NewsManager>(); },
         "holds more than the 142 bytes it can have (268435456 bytes)"},
        {"window.dat",
         [] {
             zx::LoadWindowSettings({600, 800, false}, 1920, 1200);
         },
         "it has more than 13 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        zx::Scene::Reset();
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        MakeHuge(c.file);
        c.load();
        EXPECT_TRUE(zx::Log::CapturedContains(c.says));
        EXPECT_FALSE(zx::Log::CapturedContains("ERROR: "));
    }
    // The damaged profile was kept aside whole, and a repaired one took its place.
    EXPECT_EQ(std::filesystem::file_size(saveDir / "profiles.dat.bad.1"), kHuge);
    EXPECT_EQ(std::filesystem::file_size(saveDir / "profiles.dat"), ProfileManager::kSealedSize);
}

}  // namespace
