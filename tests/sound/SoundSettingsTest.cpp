// Loading the clips step by step, and the two-byte settings file.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "SoundTestSupport.h"
#include "core/GameDefs.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

namespace {

using zxtest::SoundTest;

// A file that can't be opened yields an empty vector, the same as an empty file, so a missing
// settings file shows up as a failed byte comparison and not as an exception.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held, since the stream opens truncating; an empty vector leaves a
// file of zero bytes. The parent folder must exist already, because the stream creates none and a
// failed open isn't reported here.
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class SoundSettingsTest : public SoundTest {
protected:
    // A manager without clips of its own; the asset folder is the case's to fill.
    SoundManager* Manager() { return MakeManager(2, 0); }
};

/// An asset folder with every clip the game plays, each WAV of its own length
/// (clip i has 100 + i samples), so a clip in the wrong place shows.
void WriteEveryClip(const std::filesystem::path& assets) {
    // The folders come first, as WriteFile can't create them.
    std::filesystem::create_directories(assets / "Musics");
    std::filesystem::create_directories(assets / "Sounds");
    WriteFile(assets / "Musics" / "00_Default.wav", zxtest::WavBytes(40));
    WriteFile(assets / "Musics" / "01_Game.wav", zxtest::WavBytes(80));
    // The lengths start at 100, so no effect can be confused with the music clips of 40 and 80
    // samples; effect 5, for example, has 105.
    for (size_t i = 0; i < GameDefs::kSoundNames.size(); ++i) {
        WriteFile(assets / "Sounds" / (std::string(GameDefs::kSoundNames[i]) + ".wav"),
                  zxtest::WavBytes(100 + static_cast<int>(i)));
    }
}

TEST_F(SoundSettingsTest, LoadingTakesThreeStepsAndAFirstStartWritesBothSettingsOn) {
    zxtest::TempDir assets;
    WriteEveryClip(assets.path());
    // The root outlives the manager, so the old one is kept and put back at the end for the tests
    // that follow.
    const std::string oldRoot = zx::Resources::Root();
    zx::Resources::SetRoot(assets.path().string());

    SoundManager* m = Manager();
    // Emptied so that the two entries checked after the first step can only come from LoadAudio.
    m->musicList.clear();
    ASSERT_EQ(m->filePath, zx::Storage::SaveDir() + "sound.dat");
    // Without a file at the start, the bytes read after the third step must have been written by
    // the loading itself.
    ASSERT_FALSE(zx::Storage::Exists(m->filePath));

    // Each call does one step and returns false while more remain; the first fills only the music
    // list.
    EXPECT_FALSE(m->LoadAudio());
    EXPECT_EQ(m->loadStep, 1);
    ASSERT_EQ(m->musicList.size(), 2u);
    EXPECT_EQ(m->musicList[0]->name(), "00_Default");
    EXPECT_EQ(m->musicList[1]->name(), "01_Game");
    EXPECT_TRUE(m->soundList.empty());

    EXPECT_FALSE(m->LoadAudio());
    ASSERT_EQ(m->soundList.size(), 24u);
    EXPECT_EQ(m->soundList[0]->name(), "00_ClickTap");
    EXPECT_EQ(m->soundList[2]->name(), "02_NewHighscore");
    // Lookup by name gives the position in the list. It is case-sensitive, and a name that isn't
    // found gives -1.
    EXPECT_EQ(m->GetSoundIndexByName("01_Collect"), 1);
    EXPECT_EQ(m->GetSoundIndexByName("01_collect"), -1);
    EXPECT_EQ(m->GetMusicIndexByName("01_Game"), 1);
    EXPECT_FALSE(zx::Storage::Exists(m->filePath)) << "the settings are the third step";

    // The last step returns true and, finding no stored settings, writes the defaults: the music
    // byte, then the sound byte.
    EXPECT_TRUE(m->LoadAudio());
    EXPECT_EQ(m->loadStep, 3);
    EXPECT_EQ(ReadFile(m->filePath), (std::vector<uint8_t>{1, 1}));

    // Emptied on purpose: if a finished manager ran the second step again, the 24 effects would
    // reappear here.
    m->soundList.clear();
    EXPECT_TRUE(m->LoadAudio()) << "done stays done";
    EXPECT_EQ(m->loadStep, 3);
    EXPECT_TRUE(m->soundList.empty()) << "a later call loads nothing again";
    zx::Resources::SetRoot(oldRoot);
}

TEST_F(SoundSettingsTest, EachEffectIsFoundByNameSoABadClipSilencesOnlyItsOwnSound) {
    struct Case {
        const char* name;
        // Index into kSoundNames, which is also the slot expected in soundList.
        int effect;  ///< the clip the case spoils
        // Gets the path of the chosen WAV after all valid clips are written, so it can remove or
        // replace a real file.
        std::function<void(const std::filesystem::path&)> spoil;
        const char* cause;
    };
    const Case cases[] = {
        {"missing", 5, [](const auto& p) { std::filesystem::remove(p); }, "is missing"},
        {"a folder in its place", 7,
         [](const auto& p) {
             // The file has to go first, because a folder can't be created where a regular file
             // has the same name.
             std::filesystem::remove(p);
             std::filesystem::create_directories(p);
         },
         "is a folder, not a file"},
        {"too large", 9,
         [](const auto& p) { std::filesystem::resize_file(p, 3ull << 30); },  // sparse
         "is too large (3221225472 bytes"},
        {"no WAV", 11,
         [](const auto& p) {
             WriteFile(p, {'R', 'I', 'F', 'F', 1, 2});
         },
         "is not a readable WAV file"},
    };
    const std::string oldRoot = zx::Resources::Root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zxtest::TempDir assets;
        WriteEveryClip(assets.path());
        // An extra clip sorts before the spoiled one: no effect may move for it.
        WriteFile(assets.path() / "Sounds" / "03b_Extra.wav", zxtest::WavBytes(999));
        c.spoil(assets.path() / "Sounds" /
                (std::string(GameDefs::kSoundNames[static_cast<size_t>(c.effect)]) + ".wav"));
        zx::Resources::SetRoot(assets.path().string());
        zx::Scene::Reset();
        // Capture and counts start afresh each round, so the single warning expected below belongs
        // to this case alone.
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        zx::Log::ResetCounts();
        SoundManager* m = Manager();
        // Runs all steps. A spoiled clip must not stop LoadAudio from finally returning true, or
        // this loop would not end.
        while (!m->LoadAudio()) {
        }
        // The spoiled clip keeps its slot and the extra file gets none. This is an ASSERT because
        // the loop below uses the same index for both lists.
        ASSERT_EQ(m->soundList.size(), GameDefs::kSoundNames.size());
        for (size_t i = 0; i < m->soundList.size(); ++i) {
            EXPECT_EQ(m->soundList[i]->name(), GameDefs::kSoundNames[i]) << i;
            // With effect 5 spoiled, slot 5 must have 0 samples and slot 6 still 106; a list that
            // closed the gap would show 106 in slot 5.
            EXPECT_EQ(m->soundList[i]->sampleCount(),
                      static_cast<int>(i) == c.effect ? 0 : 100 + static_cast<int>(i))
                << "effect " << i << " plays its own clip, the spoiled one silence";
        }
        EXPECT_EQ(zx::Log::WarningCount(), 1) << "one warning, counted in the report";
        EXPECT_EQ(zx::Log::ErrorCount(), 0);
        // One and the same line must carry the prefix, the cause and the clip name; finding them
        // spread over several lines isn't enough.
        EXPECT_TRUE(std::ranges::any_of(zx::Log::Captured(), [&](const std::string& line) {
            return line.starts_with("WARNING: ") && line.find(c.cause) != std::string::npos &&
                   line.find(GameDefs::kSoundNames[static_cast<size_t>(c.effect)]) !=
                       std::string::npos;
        })) << "the warning names the clip and the cause";
    }
    zx::Resources::SetRoot(oldRoot);
}

TEST_F(SoundSettingsTest, AMissingOrEmptyClipFolderIsOneWarningNamingIt) {
    struct Case {
        const char* name;
        // Null leaves both folders as they are, the control case that must give no warning.
        const char* removed;  ///< the folder taken out, or emptied
        bool emptied;
        const char* silent;  // the folder the warning names, or nothing
    };
    const Case cases[] = {
        {"no Sounds folder", "Sounds", false, "Sounds/"},
        {"no Musics folder", "Musics", false, "Musics/"},
        {"an empty Sounds folder", "Sounds", true, "Sounds/"},
        {"both there", nullptr, false, nullptr},
    };
    const std::string oldRoot = zx::Resources::Root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zxtest::TempDir assets;
        WriteEveryClip(assets.path());
        if (c.removed != nullptr) {
            std::filesystem::remove_all(assets.path() / c.removed);
            // remove_all took the folder along with its clips, so the emptied case puts a bare one
            // back.
            if (c.emptied) {
                std::filesystem::create_directories(assets.path() / c.removed);
            }
        }
        zx::Resources::SetRoot(assets.path().string());
        zx::Scene::Reset();
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        SoundManager* m = Manager();
        while (!m->LoadAudio()) {
        }
        int warnings = 0;
        int naming = 0;
        for (const std::string& line : zx::Log::Captured()) {
            if (line.starts_with("WARNING: ")) {
                ++warnings;
                // The null check guards find, which must not be given a null pointer. The && binds
                // before the ?:, so the whole condition decides between 1 and 0.
                naming += c.silent != nullptr && line.find(c.silent) != std::string::npos ? 1 : 0;
            }
        }
        // Losing the Sounds folder takes 24 clips away, yet one warning is expected, not one per
        // clip.
        EXPECT_EQ(warnings, c.silent != nullptr ? 1 : 0);
        EXPECT_EQ(naming, c.silent != nullptr ? 1 : 0);
    }
    zx::Resources::SetRoot(oldRoot);
}

// Whatever the file holds, what was read stays and the rest keeps its default (on).
TEST_F(SoundSettingsTest, StoredFileLoadsWhatItHoldsAndKeepsDefaultsForWhatIsMissing) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool music;
        bool sound;
        // Whether both bytes were there, which is also the result expected from LoadData.
        bool complete;
    };
    // Any nonzero byte means on, as the 7 shows, and bytes after the second are ignored. A lone 0
    // still turns music off while sound stays on, though the load counts as failed.
    const Case cases[] = {
        {{0, 7}, false, true, true},
        {{1, 0}, true, false, true},
        {{0, 0, 9, 9}, false, false, true},
        {{0}, false, true, false},
        {{}, true, true, false},
    };
    for (const Case& c : cases) {
        zx::Log::BeginCapture();
        zx::Scene::Reset();
        SoundManager* m = Manager();
        // Written before Initiate, which is the call that picks the stored settings up.
        WriteFile(m->filePath, c.bytes);
        m->Initiate();
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(m->GetMusicCapabilities(), c.music);
        EXPECT_EQ(m->GetSoundCapabilities(), c.sound);
        EXPECT_EQ(zx::Log::CapturedContains("WARNING: clSoundManager::mLoadData -> Exception: "),
                  !c.complete)
            << "a settings file cut short is a warning the report counts";
        // Loads a second time, directly, to check the return value.
        EXPECT_EQ(m->LoadData(), c.complete);
        // A save after loading would turn {0, 7} into {0, 1} and drop the trailing nines, so the
        // comparison is with the original bytes.
        EXPECT_EQ(ReadFile(m->filePath), c.bytes) << "loading never rewrites the file";
    }
}

TEST_F(SoundSettingsTest, SettersToggleOrSetAndSaveOnlyWhenAsked) {
    SoundManager* m = Manager();
    m->SaveData();
    // With one argument, the flag says whether to save, not which value to set: music flips from
    // on to off here and is written.
    m->SetMusicCapabilities(true);  // toggle, save
    EXPECT_FALSE(m->GetMusicCapabilities());
    EXPECT_EQ(ReadFile(m->filePath), (std::vector<uint8_t>{0, 1}));

    // With two arguments, the first is the value and the second the save flag.
    m->SetSoundCapabilities(false, false);
    m->SetMusicCapabilities(false);  // toggle back, not saved
    EXPECT_TRUE(m->GetMusicCapabilities());
    EXPECT_FALSE(m->GetSoundCapabilities());
    // Memory now holds music on and sound off, while the file still has the earlier state.
    EXPECT_EQ(ReadFile(m->filePath), (std::vector<uint8_t>{0, 1}));

    // A save writes both settings, so the music change left unsaved above reaches the file
    // together with the sound.
    m->SetSoundCapabilities(true);  // toggle, save
    EXPECT_EQ(ReadFile(m->filePath), (std::vector<uint8_t>{1, 1}));
    // The arguments are music, sound and whether to save.
    m->SetCapabilities(false, false, true);
    EXPECT_EQ(ReadFile(m->filePath), (std::vector<uint8_t>{0, 0}));
    m->SetCapabilities(true, false, false);
    EXPECT_EQ(ReadFile(m->filePath), (std::vector<uint8_t>{0, 0}));
    EXPECT_TRUE(m->GetMusicCapabilities());
}

TEST_F(SoundSettingsTest, FailedWriteIsLoggedAndKeepsTheOldFile) {
    SoundManager* m = Manager();
    ASSERT_TRUE(m->SaveData());
    // Memory now differs from the stored {1, 1}, so a write that got through would be visible in
    // the file.
    m->SetCapabilities(false, false, false);
    // Must come after the good save and right before the one meant to fail, since it affects the
    // next write.
    zx::Storage::FailNextWriteAfter(1);
    EXPECT_FALSE(m->SaveData());
    EXPECT_TRUE(zx::Log::CapturedContains("clSoundManager::mSaveData -> Exception: "));
    EXPECT_EQ(ReadFile(m->filePath), (std::vector<uint8_t>{1, 1}));
}

TEST_F(SoundSettingsTest, UnreadableFileIsLoggedAndChangesNothing) {
    SoundManager* m = Manager();
    // Music off differs from the default, so a failed load that reset the settings would be
    // noticed.
    m->SetCapabilities(false, true, false);
    std::filesystem::create_directories(m->filePath);  // a folder where the file should be
    EXPECT_FALSE(m->LoadData());
    EXPECT_TRUE(zx::Log::CapturedContains("clSoundManager::mLoadData -> Exception: "));
    EXPECT_FALSE(m->GetMusicCapabilities());
    EXPECT_TRUE(m->GetSoundCapabilities());
}

}  // namespace
