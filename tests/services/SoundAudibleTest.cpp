// The built game from a cold start, offscreen, with OpenAL Soft's "wave"
// backend writing the final mix to a file: the intro effect and the menu
// music must reach the mix as real sound, without clipping.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun RunGame(const zxtest::TempDir& dir, const std::string& env, const std::string& args) {
    std::string cmd = "env " + env + " XDG_CACHE_HOME='" + dir.file("cache") +
                      "' XDG_CONFIG_HOME='" + dir.file("config") + "' XDG_DATA_HOME='" +
                      dir.file("data") + "' '" ZX_TEST_ZANTORIX "' --save-dir '" +
                      dir.file("save") + "' " + args + " 2>&1";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

/// The samples of a WAV file, every channel interleaved, as -1 .. 1 (floats may go beyond).
struct Mix {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    std::string error;
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

Mix ReadWav(const std::string& path) {
    Mix mix;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
            for (size_t p = body; p + step <= end; p += step) {
                float v = 0.0f;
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

TEST(SoundAudible, TheColdStartPlaysTheIntroAndTheMenuMusicIntoTheMix) {
    // sound.dat: music on, sound on. Each setting alone must be heard too.
    struct Case {
        const char* what;
        char music;
        char sound;
    };
    const Case cases[] = {
        {"music and effects", 1, 1}, {"music only", 1, 0}, {"effects only", 0, 1}};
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
        {
            std::ofstream conf(dir.file("alsoft.conf"));
            conf << "[general]\ndrivers = wave\n[wave]\nfile = " << wav << "\n";
        }
        // Seven seconds at most: the boot, then the menu with its intro and music.
        GameRun run =
            RunGame(dir, "ALSOFT_DRIVERS=wave ALSOFT_CONF='" + dir.file("alsoft.conf") + "'",
                    "--offscreen --frames 420");
        if (run.status == 2 && run.output.find("OpenGL ES") != std::string::npos) {
            GTEST_SKIP() << "no OpenGL ES context on this machine: " << run.output;
        }
        ASSERT_EQ(run.status, 0) << run.output;
        if (!std::filesystem::exists(wav) || std::filesystem::file_size(wav) <= 44) {
            GTEST_SKIP() << "OpenAL Soft wrote no mix through its wave backend: " << run.output;
        }
        Mix mix = ReadWav(wav);
        ASSERT_TRUE(mix.error.empty()) << mix.error;
        ASSERT_GT(mix.channels, 0);
        ASSERT_GT(mix.rate, 0);
        const double seconds =
            static_cast<double>(mix.samples.size()) / mix.channels / static_cast<double>(mix.rate);
        // The device opens with the sound manager, early in the boot; a slow
        // build reaches the menu later, so only a floor for the tail is asked.
        ASSERT_GT(seconds, 1.5);
        Loudness all = Measure(mix);

        // The last second of the mix while the game ran. The device keeps writing
        // digital silence while a slow (sanitizer) build shuts down, so that tail
        // of exact zeros is left out.
        auto played = std::find_if(mix.samples.rbegin(), mix.samples.rend(), [](auto sample) {
                          return sample != 0;
                      }).base();
        const size_t lastSecond = static_cast<size_t>(mix.rate) * mix.channels;
        const auto playedCount = static_cast<size_t>(played - mix.samples.begin());
        Mix tail = mix;
        tail.samples.assign(played - static_cast<std::ptrdiff_t>(std::min(lastSecond, playedCount)),
                            played);
        Loudness end = Measure(tail);
        std::printf(
            "[ sound    ] %s: %.1f s, %d ch, %d Hz, peak %.3f, RMS %.4f, last second RMS "
            "%.4f, longest full-scale run %d\n",
            c.what, seconds, mix.channels, mix.rate, all.peak, all.rms, end.rms, all.longestClip);

        EXPECT_GT(all.peak, 0.05f) << "the mix is silent";
        EXPECT_GT(all.rms, 0.005f);
        EXPECT_LT(all.longestClip, 4) << "the mix clips";
        if (c.music != 0) {
            // The menu music is a 21 s loop: it still plays when the run ends.
            EXPECT_GT(end.rms, 0.005f) << "the menu music stopped";
        }
    }
}

}  // namespace
