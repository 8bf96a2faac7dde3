// OpenAL Soft's "wave" backend writes the final mix to a file, in real time:
// the built game from a cold start must play the intro effect and the menu
// music into it without clipping, and the main menu's speaker button must
// silence the music at once and bring it back.
//
// The mix runs in real time while frames may run faster or slower than that,
// so these tests wait for wall time, never for a count of frames: the cold
// start is ended once the mix holds enough after its first sound, and the
// speaker test (in a child of the test program, where the wave backend can be
// chosen before the first audio call) paces its frames to the clock.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "core/GameDefs.h"
#include "core/NotificationBus.h"
#include "menus/MainMenu.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "popups/RunEndPopup.h"
#include "run/PlayerCraft.h"
#include "scenario/GameRig.h"
#include "scenario/ProcessRunner.h"
#include "sound/SoundManager.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

/// The samples of a WAV file, every channel interleaved, as -1 .. 1 (floats may go beyond).
struct Mix {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    std::string error;
    size_t dataOffset = 0;  ///< where the samples begin in the file
    size_t frameBytes = 0;  ///< bytes of one frame (every channel's sample)
    uint16_t format = 0;    ///< 1 integer PCM, 3 float
    uint16_t bits = 0;

    double Seconds() const {
        return channels > 0 && rate > 0
                   ? static_cast<double>(samples.size()) / channels / static_cast<double>(rate)
                   : 0.0;
    }
    /// The second of the mix a file of `bytes` bytes had reached.
    double SecondsAtBytes(uintmax_t bytes) const {
        if (frameBytes == 0 || rate <= 0 || bytes <= dataOffset) {
            return 0.0;
        }
        return static_cast<double>((bytes - dataOffset) / frameBytes) / static_cast<double>(rate);
    }
    /// Samples from second `from` to second `to` (clamped to the mix).
    Mix Part(double from, double to) const {
        Mix out = *this;
        auto at = [this](double t) {
            const double frame = std::clamp(t, 0.0, Seconds()) * rate;
            return static_cast<std::ptrdiff_t>(frame) * channels;
        };
        out.samples.assign(samples.begin() + at(from), samples.begin() + at(to));
        return out;
    }
    /// The first second with a sample louder than `level`, or -1.
    double FirstSound(float level = 0.01f) const {
        for (size_t i = 0; i < samples.size(); ++i) {
            if (std::fabs(samples[i]) > level) {
                return static_cast<double>(i / static_cast<size_t>(channels)) / rate;
            }
        }
        return -1.0;
    }
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

/// One sample of `format` and `bits` at b[p]; false for a format this test cannot read.
bool Decode(const std::vector<uint8_t>& b, size_t p, uint16_t format, uint16_t bits, float& v) {
    if (format == 3 && bits == 32) {
        uint32_t raw = U32(b, p);
        std::memcpy(&v, &raw, sizeof v);
    } else if (format == 1 && bits == 16) {
        v = static_cast<float>(static_cast<int16_t>(U16(b, p))) / 32768.0f;
    } else if (format == 1 && bits == 8) {
        v = (static_cast<float>(b[p]) - 128.0f) / 128.0f;
    } else if (format == 1 && bits == 32) {
        v = static_cast<float>(static_cast<int32_t>(U32(b, p))) / 2147483648.0f;
    } else {
        return false;
    }
    return true;
}

std::vector<uint8_t> ReadBytes(const std::string& path, uintmax_t from = 0) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

Mix ReadWav(const std::string& path) {
    Mix mix;
    const std::vector<uint8_t> b = ReadBytes(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        mix.error = "not a WAV file (" + std::to_string(b.size()) + " bytes)";
        return mix;
    }
    uint16_t format = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && body + 16 <= b.size()) {
            format = U16(b, body);
            mix.channels = U16(b, body + 2);
            mix.rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            // The extensible form names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && body + 26 <= b.size()) {
                format = U16(b, body + 24);
            }
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // A writer stopped before it could patch the sizes leaves them short or zero.
            size_t end = size == 0 || body + size > b.size() ? b.size() : body + size;
            const size_t step = bits / 8;
            if (step == 0 || mix.channels == 0) {
                mix.error = "data before a usable fmt chunk";
                return mix;
            }
            mix.dataOffset = body;
            mix.frameBytes = step * static_cast<size_t>(mix.channels);
            mix.format = format;
            mix.bits = bits;
            for (size_t p = body; p + step <= end; p += step) {
                float v = 0.0f;
                if (!Decode(b, p, format, bits, v)) {
                    mix.error = "sample format " + std::to_string(format) + " with " +
                                std::to_string(bits) + " bits";
                    return mix;
                }
                mix.samples.push_back(v);
            }
            return mix;
        }
        at = body + size + (size & 1u);
    }
    mix.error = "no data chunk";
    return mix;
}

struct Loudness {
    float peak = 0.0f;
    float rms = 0.0f;
    int longestClip = 0;  ///< the longest run of full-scale samples on one channel
};

Loudness Measure(const Mix& mix) {
    Loudness out;
    double sum = 0.0;
    std::vector<int> run(static_cast<size_t>(mix.channels), 0);
    for (size_t i = 0; i < mix.samples.size(); ++i) {
        const float a = std::fabs(mix.samples[i]);
        out.peak = std::max(out.peak, a);
        sum += static_cast<double>(a) * a;
        int& r = run[i % run.size()];
        r = a >= 0.999f ? r + 1 : 0;
        out.longestClip = std::max(out.longestClip, r);
    }
    if (!mix.samples.empty()) {
        out.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(mix.samples.size())));
    }
    return out;
}

/// A mix file that the device is still writing: each Poll reads only what was
/// added, and tells how far the mix has come and where its first sound is.
struct GrowingMix {
    std::string path;
    Mix format;              ///< the header, once it could be read
    uintmax_t consumed = 0;  ///< bytes of the file read so far
    uint64_t frames = 0;
    double firstSound = -1.0;

    void Poll() {
        if (format.frameBytes == 0) {
            Mix start = ReadWav(path);
            if (!start.error.empty() || start.frameBytes == 0) {
                return;
            }
            format = start;
            format.samples.clear();
            consumed = start.dataOffset;
        }
        const std::vector<uint8_t> b = ReadBytes(path, consumed);
        const size_t step = format.bits / 8;
        const size_t whole = b.size() / format.frameBytes * format.frameBytes;
        for (size_t p = 0; p + step <= whole; p += step) {
            float v = 0.0f;
            if (Decode(b, p, format.format, format.bits, v) && firstSound < 0.0 &&
                std::fabs(v) > 0.01f) {
                firstSound = static_cast<double>(frames + p / format.frameBytes) / format.rate;
            }
        }
        frames += whole / format.frameBytes;
        consumed += whole;
    }
    double Seconds() const {
        return format.rate > 0 ? static_cast<double>(frames) / format.rate : 0.0;
    }
};

/// Starts `argv` with the environment changed by `set`, its output going to `log`.
pid_t Spawn(const std::vector<std::string>& argv,
            const std::vector<std::pair<std::string, std::string>>& set, const std::string& log) {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : set) {
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        }
        if (!replaced) {
            env.push_back(entry);
        }
    }
    for (const auto& [name, value] : set) {
        env.push_back(name + "=" + value);
    }
    std::vector<std::string> args = argv;
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> p;
        for (std::string& s : strings) {
            p.push_back(s.data());
        }
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

/// The environment of a game or test child writing its mix to `wav` inside `dir`.
std::vector<std::pair<std::string, std::string>> WaveEnvironment(const zxtest::TempDir& dir,
                                                                 const std::string& wav) {
    {
        std::ofstream conf(dir.file("alsoft.conf"));
        conf << "[general]\ndrivers = wave\n[wave]\nfile = " << wav << "\n";
    }
    return {{"ALSOFT_DRIVERS", "wave"},
            {"ALSOFT_CONF", dir.file("alsoft.conf")},
            {"XDG_CACHE_HOME", dir.file("cache")},
            {"XDG_CONFIG_HOME", dir.file("config")},
            {"XDG_DATA_HOME", dir.file("data")}};
}

TEST(SoundAudible, TheColdStartPlaysTheIntroAndTheMenuMusicIntoTheMix) {
    // sound.dat: music on, sound on. Each setting alone must be heard too.
    struct Case {
        const char* what;
        char music;
        char sound;
    };
    const Case cases[] = {
        {"music and effects", 1, 1}, {"music only", 1, 0}, {"effects only", 0, 1}};
    // Seconds of mix to hear after the first sound: the intro and some music.
    constexpr double kListen = 3.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zxtest::TempDir dir;
        std::filesystem::create_directories(dir.file("save"));
        {
            std::ofstream settings(dir.file("save") + "/sound.dat", std::ios::binary);
            settings.put(c.music);
            settings.put(c.sound);
        }
        const std::string wav = dir.file("mix.wav");
        const std::string log = dir.file("game.log");
        // The frame cap only keeps a game that never makes a sound from running for ever.
        const pid_t pid = Spawn(
            {ZX_TEST_ZANTORIX, "--offscreen", "--frames", "200000", "--save-dir", dir.file("save")},
            WaveEnvironment(dir, wav), log);
        ASSERT_GT(pid, 0);
        GrowingMix growing;
        growing.path = wav;
        int raw = 0;
        bool exited = false;
        const auto deadline = Clock::now() + std::chrono::minutes(4);
        while (Clock::now() < deadline) {
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                exited = true;
                break;
            }
            growing.Poll();
            if (growing.firstSound >= 0.0 && growing.Seconds() >= growing.firstSound + kListen) {
                kill(pid, SIGTERM);  // the game quits as from a closed window
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!exited) {
            if (Clock::now() >= deadline) {
                kill(pid, SIGKILL);
            }
            waitpid(pid, &raw, 0);
        }
        const std::string output = zxtest::ReadText(log);
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        if (status == 2 && output.find("OpenGL ES") != std::string::npos) {
            GTEST_SKIP() << "no OpenGL ES context on this machine: " << output;
        }
        if (!std::filesystem::exists(wav) || std::filesystem::file_size(wav) <= 44) {
            GTEST_SKIP() << "OpenAL Soft wrote no mix through its wave backend: " << output;
        }
        ASSERT_FALSE(exited) << "the game ended before the mix held " << kListen
                             << " s after its first sound: " << output;
        ASSERT_EQ(status, 0) << output;
        Mix mix = ReadWav(wav);
        ASSERT_TRUE(mix.error.empty()) << mix.error;
        ASSERT_GT(mix.channels, 0);
        ASSERT_GT(mix.rate, 0);
        const double first = mix.FirstSound();
        ASSERT_GE(first, 0.0) << "the mix is silent";
        ASSERT_GE(mix.Seconds(), first + kListen);
        Loudness all = Measure(mix);
        // The last second before the game was told to quit.
        Loudness end = Measure(mix.Part(first + kListen - 1.0, first + kListen));
        std::printf(
            "[ sound    ] %s: %.1f s, first sound at %.1f s, %d ch, %d Hz, peak %.3f, RMS %.4f, "
            "last second RMS %.4f, longest full-scale run %d\n",
            c.what, mix.Seconds(), first, mix.channels, mix.rate, all.peak, all.rms, end.rms,
            all.longestClip);

        EXPECT_GT(all.peak, 0.05f) << "the mix is silent";
        EXPECT_GT(all.rms, 0.005f);
        EXPECT_LT(all.longestClip, 4) << "the mix clips";
        if (c.music != 0) {
            // The menu music is a 21 s loop: it still plays when the game is told to quit.
            EXPECT_GT(end.rms, 0.005f) << "the menu music stopped";
        }
    }
}

constexpr const char* kMixChild = "ZX_TEST_MIX_CHILD";

// What a child game wrote through the wave backend: the mix, and where the mix
// was when each of the child's steps began (by the file's size then).
struct ChildMix {
    std::string wav;
    std::map<std::string, uintmax_t> at;
    std::string skipped;  ///< why there is no mix to judge, if there is none
};

// Plays one MixChild test in a child process with paced frames and the wave
// backend, and reads back its mix and step marks.
void PlayMixChild(const zxtest::TempDir& dir, const char* childTest, ChildMix& mix) {
    mix.wav = dir.file("mix.wav");
    auto env = WaveEnvironment(dir, mix.wav);
    env.emplace_back(kMixChild, dir.path().string());
    env.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
    const std::string log = dir.file("child.log");
    const pid_t pid = Spawn({std::filesystem::read_symlink("/proc/self/exe").string(),
                             std::string("--gtest_filter=") + childTest},
                            env, log);
    ASSERT_GT(pid, 0);
    int raw = 0;
    waitpid(pid, &raw, 0);
    const std::string output = zxtest::ReadText(log);
    if (output.find("NO MIX") != std::string::npos) {
        mix.skipped = "OpenAL Soft wrote no mix through its wave backend: " + output;
        return;
    }
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
    ASSERT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    std::ifstream events(dir.file("events.txt"));
    std::string name;
    uintmax_t bytes = 0;
    while (events >> name >> bytes) {
        mix.at[name] = bytes;
    }
}

TEST(SoundAudible, TheSpeakerButtonSilencesTheMenuMusicAtOnceAndBringsItBack) {
    if (std::getenv(kMixChild) != nullptr) {
        GTEST_SKIP() << "this is the child";
    }
    zxtest::TempDir dir;
    ChildMix child;
    ASSERT_NO_FATAL_FAILURE(PlayMixChild(dir, "MixChild.MuteAndUnmuteAtTheMainMenu", child));
    if (!child.skipped.empty()) {
        GTEST_SKIP() << child.skipped;
    }
    const std::string& wav = child.wav;
    std::map<std::string, uintmax_t>& at = child.at;
    for (const char* step : {"menu", "mute", "unmute", "end"}) {
        ASSERT_TRUE(at.count(step)) << step << " in the child's events";
    }
    Mix mix = ReadWav(wav);
    ASSERT_TRUE(mix.error.empty()) << mix.error;
    const double menu = mix.SecondsAtBytes(at["menu"]);
    const double mute = mix.SecondsAtBytes(at["mute"]);
    const double unmute = mix.SecondsAtBytes(at["unmute"]);
    const double end = mix.SecondsAtBytes(at["end"]);
    ASSERT_LT(menu + 1.5, mute);
    ASSERT_LT(mute + 1.5, unmute);
    ASSERT_LT(unmute + 1.5, end);
    // The device writes in blocks of some tens of milliseconds; a quarter of a
    // second either side of each tap leaves them out.
    const Loudness before = Measure(mix.Part(menu + 0.5, mute));
    const Loudness muted = Measure(mix.Part(mute + 0.25, unmute));
    const Loudness after = Measure(mix.Part(unmute + 0.5, end));
    std::printf("[ sound    ] menu RMS %.4f, muted RMS %.6f (peak %.6f), unmuted RMS %.4f\n",
                before.rms, muted.rms, muted.peak, after.rms);
    EXPECT_GT(before.rms, 0.005f) << "the menu music plays";
    EXPECT_LT(muted.peak, 1e-4f) << "the music went on after the mute";
    EXPECT_GT(after.rms, 0.005f) << "the unmute did not bring the music back";
}

/// The child of the speaker test: the real game in this process, its frames
/// paced to the clock, the speaker pressed with the mouse.
class MixChild : public zxtest::GameRig {
protected:
    void SetUp() override {
        if (std::getenv(kMixChild) == nullptr) {
            GTEST_SKIP() << "runs in the child of SoundAudible.TheSpeakerButton...";
        }
        zxtest::GameRig::SetUp();
    }

    /// Frames of 1/60 s, each started on the clock, for `seconds` of wall time.
    void StepRealTime(double seconds) {
        const auto start = Clock::now();
        for (int frame = 0;; ++frame) {
            const auto due =
                start + std::chrono::microseconds(static_cast<int64_t>(frame * 1.0e6 / 60.0));
            if (due - start >= std::chrono::duration<double>(seconds)) {
                return;
            }
            std::this_thread::sleep_until(due);
            PacedStep();
        }
    }
    /// Paced frames until `done` holds; false when it did not within `seconds` of wall time.
    bool StepRealTimeUntil(const std::function<bool()>& done, double seconds) {
        const auto start = Clock::now();
        for (int frame = 0; !done(); ++frame) {
            const auto due =
                start + std::chrono::microseconds(static_cast<int64_t>(frame * 1.0e6 / 60.0));
            if (Clock::now() - start >= std::chrono::duration<double>(seconds)) {
                return false;
            }
            std::this_thread::sleep_until(due);
            PacedStep();
        }
        return true;
    }
    /// One frame; while `countQuiet` is set, a frame after which no music plays is counted.
    void PacedStep() {
        Step();
        const SoundManager* sound = GameRegistry::soundManager.get();
        if (countQuiet && sound != nullptr && !sound->IsMusicPlaying()) {
            ++quietFrames;
        }
    }
    bool countQuiet = false;
    int quietFrames = 0;
    /// A mouse click on the middle of a menu button (menu space: 100 pixels a unit).
    void Click(const zx::SceneObject& button) {
        const glm::vec3 p = button.transform().position();
        const glm::vec2 at{384.0f + p.x * 100.0f, 512.0f + p.y * 100.0f};
        for (bool down : {true, false}) {
            zx::Input::BeginFrame();
            zx::Input::SetMouse(at, down);
            zx::Scene::Get().Frame(1.0f / 60.0f);
        }
        zx::Input::BeginFrame();
        zx::Input::SetMouse({-100.0f, -100.0f}, false);
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    void Mark(const std::string& step) {
        std::error_code ec;
        const uintmax_t bytes = std::filesystem::file_size(wav_, ec);
        std::ofstream(events_, std::ios::app) << step << ' ' << (ec ? 0 : bytes) << '\n';
    }

    std::string dir_ = std::getenv(kMixChild) != nullptr ? std::getenv(kMixChild) : "";
    std::string wav_ = dir_ + "/mix.wav";
    std::string events_ = dir_ + "/events.txt";
};

TEST_F(MixChild, MuteAndUnmuteAtTheMainMenu) {
    zx::Input::SetDesktopDevice(true);
    BootToMainMenu();
    if (!zx::Audio::IsAvailable() || !std::filesystem::exists(wav_)) {
        std::printf("NO MIX\n");
        return;
    }
    SoundManager* sound = GameRegistry::soundManager.get();
    ASSERT_NE(sound, nullptr);
    zx::SceneObject* speaker = zx::Scene::Get().Find("BtnSound");
    ASSERT_NE(speaker, nullptr);

    Mark("menu");
    StepRealTime(2.0);
    ASSERT_TRUE(sound->IsMusicPlaying());
    Mark("mute");
    Click(*speaker);
    EXPECT_FALSE(MainMenu::SoundOn());
    EXPECT_FALSE(sound->GetMusicCapabilities());
    StepRealTime(2.0);
    Mark("unmute");
    Click(*speaker);
    EXPECT_TRUE(MainMenu::SoundOn());
    EXPECT_TRUE(sound->IsMusicPlaying());
    StepRealTime(2.0);
    Mark("end");
    zx::Audio::Close();  // the device writes its last block and the file's sizes
}

TEST_F(MixChild, MusicThroughARunAndBetweenRuns) {
    zx::Input::SetDesktopDevice(true);
    BootToMainMenu();
    if (!zx::Audio::IsAvailable() || !std::filesystem::exists(wav_)) {
        std::printf("NO MIX\n");
        return;
    }
    SoundManager* sound = GameRegistry::soundManager.get();
    ASSERT_NE(sound, nullptr);
    StepRealTime(1.0);
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
    ASSERT_TRUE(StepRealTimeUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 10.0));
    StepRealTime(1.6);  // the launch screen's music has faded in
    EXPECT_TRUE(sound->IsMusicPlaying(GameDefs::kMusicNameDefault));
    Mark("screens");
    countQuiet = true;
    StepRealTime(2.0);

    PlayerCraft* craft = Engine()->jumper.get();
    ASSERT_NE(craft, nullptr);
    craft->Fly();
    Mark("launch");
    StepRealTime(1.6);
    EXPECT_TRUE(sound->IsMusicPlaying(GameDefs::kMusicNameGame));
    Mark("flight");
    StepRealTime(2.0);

    ASSERT_TRUE(craft->EndRunNow(PlayerCraft::EndByPlayer));
    ASSERT_TRUE(StepRealTimeUntil(
        [] {
            for (const auto& popup : Popups()->popupList) {
                if (dynamic_cast<RunEndPopup*>(popup.get()) != nullptr) {
                    return true;
                }
            }
            return false;
        },
        20.0));
    StepRealTime(1.6);
    EXPECT_TRUE(sound->IsMusicPlaying(GameDefs::kMusicNameDefault));
    Mark("ended");
    StepRealTime(1.0);
    for (const auto& popup : Popups()->popupList) {
        if (dynamic_cast<RunEndPopup*>(popup.get()) != nullptr) {
            NotificationBus::PostNotification(
                nullptr, PopupManager::NTF_BTN_A,
                Hashtable{{"dataStr", std::to_string(popup->popupID)}});
            break;
        }
    }
    zx::Ref<zx::SceneObject> run = GameRegistry::engine.object;
    ASSERT_TRUE(StepRealTimeUntil([&] { return !run; }, 10.0));
    ASSERT_TRUE(StepRealTimeUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 10.0));
    StepRealTime(2.0);
    EXPECT_TRUE(sound->IsMusicPlaying(GameDefs::kMusicNameDefault));

    // Between the launch screen and here the music stopped only for the reset's
    // own frames (its data reset, the teardown, the next run's start).
    countQuiet = false;
    EXPECT_LE(quietFrames, 4) << "frames without music";
    std::printf("QUIET FRAMES %d\n", quietFrames);

    // The speaker button's toggle: music and effects off, the effects stopped.
    Mark("muted");
    sound->SetMusicCapabilities(false, false);
    sound->SetSoundCapabilities(false, false);
    sound->StopSound();
    StepRealTime(1.0);
    Engine()->jumper->Fly();
    StepRealTime(1.5);
    EXPECT_FALSE(sound->IsMusicPlaying()) << "muted, the flight brings no music";
    Mark("end");
    zx::Audio::Close();
}

TEST(SoundAudible, MusicPlaysThroughARunAndBetweenRunsAndNotAtAllWhenMuted) {
    if (std::getenv(kMixChild) != nullptr) {
        GTEST_SKIP() << "this is the child";
    }
    zxtest::TempDir dir;
    ChildMix child;
    ASSERT_NO_FATAL_FAILURE(PlayMixChild(dir, "MixChild.MusicThroughARunAndBetweenRuns", child));
    if (!child.skipped.empty()) {
        GTEST_SKIP() << child.skipped;
    }
    const std::string& wav = child.wav;
    std::map<std::string, uintmax_t>& at = child.at;
    for (const char* step : {"screens", "launch", "flight", "ended", "muted", "end"}) {
        ASSERT_TRUE(at.count(step)) << step << " in the child's events";
    }
    Mix mix = ReadWav(wav);
    ASSERT_TRUE(mix.error.empty()) << mix.error;
    const auto t = [&](const char* step) { return mix.SecondsAtBytes(at[step]); };
    const Loudness screens = Measure(mix.Part(t("screens"), t("launch")));
    const Loudness flight = Measure(mix.Part(t("flight"), t("flight") + 1.5));
    const Loudness ended = Measure(mix.Part(t("ended"), t("ended") + 0.8));
    const Loudness muted = Measure(mix.Part(t("muted") + 0.25, t("end")));
    // The longest stretch of digital silence (10 ms blocks whose peak stays under
    // 1e-3) from the launch screen up to the mute, through the end of the run,
    // its popup, the reset and the next launch screen. The child counts the
    // frames without music (the reset's few); in the mix they last as long as
    // those frames took, which a loaded machine stretches, so the bound here only
    // catches a screen left without music.
    double longestQuiet = 0.0;
    {
        const Mix span = mix.Part(t("screens"), t("muted"));
        const size_t block = static_cast<size_t>(span.rate / 100) * span.channels;
        double quiet = 0.0;
        for (size_t i = 0; block > 0 && i + block <= span.samples.size(); i += block) {
            float peak = 0.0f;
            for (size_t j = i; j < i + block; ++j) {
                peak = std::max(peak, std::fabs(span.samples[j]));
            }
            quiet = peak < 1e-3f ? quiet + 0.01 : 0.0;
            longestQuiet = std::max(longestQuiet, quiet);
        }
    }
    std::printf(
        "[ sound    ] launch screen RMS %.4f, flight RMS %.4f, end of run RMS %.4f, muted peak "
        "%.6f, longest silence before the mute %.2f s\n",
        screens.rms, flight.rms, ended.rms, muted.peak, longestQuiet);
    EXPECT_GT(screens.rms, 0.005f) << "the launch screen between runs has music";
    EXPECT_GT(flight.rms, 0.005f) << "the flight has music";
    EXPECT_GT(ended.rms, 0.005f) << "the end of the run has music";
    EXPECT_LT(longestQuiet, 2.0) << "a silent stretch between runs";
    EXPECT_LT(muted.peak, 1e-4f) << "sound while muted";
}

}  // namespace
