// The sound synthesiser: what it writes is read back as a player's WAV loader
// would and judged by ear proxies (loudness, clipping, clicks, loop joins).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "sfxgen/SfxGen.h"
#include "sfxgen/Synth.h"

namespace {

namespace fs = std::filesystem;

// The effect list of the game is the folder in name order, indexed by the
// sound constants: this is that order.
const std::vector<std::string> kEffects = {
    "00_ClickTap",   "01_Collect",       "02_NewHighscore", "03_LaserBeam",  "04_Abduct",
    "05_UnlockChar", "06_TargetReached", "07_ShieldLow",    "08_TakeOff",    "09_WantedWarning",
    "10_Ricochet",   "11_Pistol",        "12_Upgrade",      "13_MachineGun", "14_TankFire",
    "15_Explosion",  "16_BumpA",         "17_BumpB",        "18_BumpC",      "19_BumpD",
    "20_Full",       "21_PowerUp",       "22_Recharge",     "23_Intro"};
// Kept in name order like the effects, because the listing it is compared with is sorted.
const std::vector<std::string> kMusics = {"00_Default", "01_Game"};

// Opening at the end makes tellg return the file size. A file that cannot be opened gives an empty
// vector, which ReadWav then reports as a missing header.
std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// Reads a little-endian number by going from the last byte down to the first. The bytes 44 AC 00
// 00 build up as 0, 0, 0xAC, 0xAC44, which is 44100. The caller makes sure that at + bytes stays
// inside the vector.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b[at + size_t(i)];
    }
    return v;
}

// A WAV file as a loader sees it: the format fields and the samples per channel.
struct Wav {
    std::string problem;  // empty when the file is well formed
    uint32_t riffSize = 0, fileSize = 0;
    uint32_t format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    std::vector<std::vector<float>> channel;
    // ReadWav gives all channels the same length, so the first one speaks for the rest.
    size_t frames() const { return channel.empty() ? 0 : channel[0].size(); }
    // Without a format chunk this is 0 / 0, a NaN, and a NaN fails both bounds of the length test.
    double seconds() const { return double(frames()) / rate; }
};

// Walks the RIFF chunks in file order, taking the fields from "fmt " and the samples from "data",
// and passing over other chunks. It never throws for a malformed header or a chunk that is too
// long: it sets problem and returns what was read so far, so callers check problem before they
// trust the samples.
Wav ReadWav(const fs::path& file) {
    Wav wav;
    const std::vector<uint8_t> b = ReadBytes(file);
    wav.fileSize = uint32_t(b.size());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        wav.problem = "no RIFF/WAVE header";
        return wav;
    }
    wav.riffSize = Le(b, 4, 4);
    bool haveFormat = false;
    // A chunk starts with a 4-byte id and a 4-byte size, so fewer than 8 bytes left over cannot be
    // a chunk and end the walk.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const uint32_t size = Le(b, at + 4, 4);
        const size_t body = at + 8;
        // Has to come before the fields are read: the size is taken from the file and may claim
        // more than is there.
        if (body + size > b.size()) {
            wav.problem = "chunk " + id + " runs past the end";
            return wav;
        }
        // The six fields take up the first 16 bytes. A longer format chunk is accepted and its
        // extra bytes are skipped.
        if (id == "fmt " && size >= 16) {
            wav.format = Le(b, body, 2);
            wav.channels = Le(b, body + 2, 2);
            wav.rate = Le(b, body + 4, 4);
            wav.byteRate = Le(b, body + 8, 4);
            wav.blockAlign = Le(b, body + 12, 2);
            wav.bits = Le(b, body + 14, 2);
            haveFormat = true;
        } else if (id == "data" && haveFormat && wav.bits == 16 && wav.channels > 0) {
            // A frame is one sample for each channel, so in 16-bit stereo, with 4 bytes a frame, a
            // size of 10 would leave half a frame.
            if (size % wav.blockAlign != 0) {
                wav.problem = "data is not whole frames";
                return wav;
            }
            const size_t frames = size / wav.blockAlign;
            wav.channel.assign(wav.channels, std::vector<float>(frames));
            const uint8_t* p = b.data() + body;
            for (size_t f = 0; f < frames; ++f) {
                for (uint32_t c = 0; c < wav.channels; ++c, p += 2) {
                    // Low byte first. Going through uint16_t and then int16_t brings the sign
                    // back: the bytes 00 80 make 0x8000, which becomes -32768 and, after the
                    // division, -1.0. The highest sample, 32767, stays just under 1.0.
                    const int16_t v = int16_t(uint16_t(p[0] | (p[1] << 8)));
                    wav.channel[c][f] = float(v) / 32768.0f;
                }
            }
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size, so a body
        // of 5 bytes moves the walk on by 6.
        at = body + size + (size & 1);
    }
    // This is also where a file ends up whose data chunk comes before its format chunk or holds
    // samples of another width, as the walk skips such data.
    if (wav.channel.empty()) {
        wav.problem = "no 16-bit data chunk";
    }
    return wav;
}

// Adds up in double so that many small squares are not lost over a long clip. No samples gives 0,
// which fails the loudness checks instead of dividing by zero.
double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) {
        sum += double(v) * v;
    }
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// The order of directory_iterator is unspecified, so the names are sorted before they are compared
// with a list.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> WithWav(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names) {
        out.push_back(n + ".wav");
    }
    return out;
}

// One run of the generator shared by the cases, each file read back once.
class SfxGenOutput : public ::testing::Test {
protected:
    // Runs once for the whole suite. The files are read even if Generate failed, since a missing
    // file only yields a Wav with a problem; the result is kept for SetUp to judge.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<zxtest::TempDir>();
        generated_ = sfxgen::Generate(dir_->path(), &error_);
        for (const std::string& n : kEffects) {
            wavs_[n] = ReadWav(dir_->path() / "Sounds" / (n + ".wav"));
        }
        for (const std::string& n : kMusics) {
            wavs_[n] = ReadWav(dir_->path() / "Musics" / (n + ".wav"));
        }
    }
    static void TearDownTestSuite() {
        dir_.reset();
        wavs_.clear();
    }

    // A fatal failure here makes GoogleTest skip the test body, so after a failed generation each
    // case shows the generator's error and not a string of follow-up failures.
    void SetUp() override { ASSERT_TRUE(generated_) << error_; }

    // at() throws on a misspelt name, where operator[] would add an empty Wav and test that.
    static const Wav& Clip(const std::string& name) { return wavs_.at(name); }

    static std::unique_ptr<zxtest::TempDir> dir_;
    static bool generated_;
    static std::string error_;
    static std::map<std::string, Wav> wavs_;
};

std::unique_ptr<zxtest::TempDir> SfxGenOutput::dir_;
bool SfxGenOutput::generated_ = false;
std::string SfxGenOutput::error_;
std::map<std::string, Wav> SfxGenOutput::wavs_;

TEST_F(SfxGenOutput, WritesEveryClipUnderItsNameInConstantOrder) {
    // Comparing whole lists catches stray extra files as well as missing ones.
    EXPECT_EQ(Listing(dir_->path() / "Sounds"), WithWav(kEffects));
    EXPECT_EQ(Listing(dir_->path() / "Musics"), WithWav(kMusics));

    // The build declares these files as the outputs of the tool.
    std::vector<std::string> declared;
    // The macro is a comma-separated list without extensions. Its order counts too: the effects
    // first, then the musics.
    std::stringstream list(ZX_SFXGEN_CLIPS);
    for (std::string item; std::getline(list, item, ',');) {
        declared.push_back(item);
    }
    std::vector<std::string> written;
    for (const std::string& n : kEffects) {
        written.push_back("Sounds/" + n);
    }
    for (const std::string& n : kMusics) {
        written.push_back("Musics/" + n);
    }
    EXPECT_EQ(declared, written);
}

TEST_F(SfxGenOutput, EveryClipIsA16BitPcmWavAt44100Hz) {
    // The pointers stay valid because wavs_ is filled before the first case and not changed until
    // the suite ends.
    std::vector<std::pair<std::string, const Wav*>> all;
    for (const std::string& n : kEffects) {
        all.emplace_back(n, &Clip(n));
        EXPECT_EQ(all.back().second->channels, 1u) << n << " effects are mono";
    }
    for (const std::string& n : kMusics) {
        all.emplace_back(n, &Clip(n));
        EXPECT_TRUE(all.back().second->channels == 1 || all.back().second->channels == 2) << n;
    }
    for (const auto& [name, file] : all) {
        SCOPED_TRACE(name);
        const Wav& wav = *file;
        ASSERT_EQ(wav.problem, "");
        // The RIFF size leaves out its own 8 bytes, the "RIFF" id and the size field.
        EXPECT_EQ(wav.riffSize, wav.fileSize - 8);
        EXPECT_EQ(wav.format, 1u);
        EXPECT_EQ(wav.rate, 44100u);
        EXPECT_EQ(wav.bits, 16u);
        EXPECT_EQ(wav.blockAlign, wav.channels * 2);
        // For a mono clip that is 44100 * 2 = 88200 bytes a second, for stereo 176400.
        EXPECT_EQ(wav.byteRate, wav.rate * wav.blockAlign);
        // The 44 bytes are 12 for RIFF and WAVE, 8 + 16 for the format chunk and 8 for the header
        // of the data chunk. Any further chunk would make the file longer than this.
        EXPECT_EQ(wav.fileSize, 44 + wav.frames() * wav.blockAlign) << "one fmt and one data chunk";
    }
}

TEST_F(SfxGenOutput, ClipsAreAudibleAndStayBelowMinusOneDecibel) {
    // Decibels of amplitude to a factor: 10^(-1/20) is about 0.891 of full scale.
    const float minusOneDb = std::pow(10.0f, -1.0f / 20.0f);
    for (const std::string& n : kEffects) {
        const Wav& wav = Clip(n);
        ASSERT_EQ(wav.problem, "") << n;
        EXPECT_GT(Rms(wav.channel[0]), 0.03) << n << " is too quiet";
        EXPECT_LT(Peak(wav.channel[0]), minusOneDb) << n << " clips";
    }
    for (const std::string& n : kMusics) {
        const Wav& wav = Clip(n);
        ASSERT_EQ(wav.problem, "") << n;
        // Each channel is judged alone, so a silent side cannot hide behind a loud one.
        for (const std::vector<float>& c : wav.channel) {
            EXPECT_GT(Rms(c), 0.05) << n << " is too quiet";
            EXPECT_LT(Peak(c), minusOneDb) << n << " clips";
        }
    }
}

TEST_F(SfxGenOutput, LengthsFitWhatTheyAccompany) {
    struct Range {
        const char* name;
        double shortest, longest;
    };
    const Range outliers[] = {
        {"00_ClickTap", 0.01, 0.1}, {"15_Explosion", 1.0, 3.0}, {"23_Intro", 1.0, 3.0}};
    for (const std::string& n : kEffects) {
        // Effects run from 0.1 to 1.5 seconds unless they are listed above, in which case the loop
        // replaces the whole range.
        Range range{n.c_str(), 0.1, 1.5};
        for (const Range& r : outliers) {
            if (n == r.name) {
                range = r;
            }
        }
        const double seconds = Clip(n).seconds();
        EXPECT_GE(seconds, range.shortest) << n;
        EXPECT_LE(seconds, range.longest) << n;
    }
    for (const std::string& n : kMusics) {
        const double seconds = Clip(n).seconds();
        EXPECT_GE(seconds, 15.0) << n;
        EXPECT_LE(seconds, 30.0) << n;
    }
}

TEST_F(SfxGenOutput, EffectsStartAndEndInSilence) {
    for (const std::string& n : kEffects) {
        const std::vector<float>& s = Clip(n).channel.at(0);
        EXPECT_LT(std::abs(s.front()), 0.005f) << n << " starts with a click";
        EXPECT_LT(std::abs(s.back()), 0.005f) << n << " ends with a click";
        // A sound that has died away by itself, not one the end fade cuts short.
        const std::vector<float> tail(s.end() - sfxgen::Frames(0.02), s.end());
        EXPECT_LT(Peak(tail), 0.01f) << n << " is cut off";
    }
}

TEST_F(SfxGenOutput, NoTwoEffectsShareLengthAndLoudness) {
    std::vector<std::pair<size_t, double>> measures;
    for (const std::string& n : kEffects) {
        const Wav& wav = Clip(n);
        measures.emplace_back(wav.frames(), Rms(wav.channel.at(0)));
    }
    for (size_t a = 0; a < measures.size(); ++a) {
        // b starts after a, so each pair is compared once and no clip with itself.
        for (size_t b = a + 1; b < measures.size(); ++b) {
            // Only a match in both counts as a copy: two effects may have the same length if their
            // loudness differs by 0.001 or more.
            const bool same = measures[a].first == measures[b].first &&
                              std::abs(measures[a].second - measures[b].second) < 1e-3;
            EXPECT_FALSE(same) << kEffects[a] << " and " << kEffects[b] << " look alike";
        }
    }
}

TEST_F(SfxGenOutput, MusicLoopsJoinWithoutASeam) {
    for (const std::string& n : kMusics) {
        const Wav& wav = Clip(n);
        ASSERT_EQ(wav.problem, "") << n;
        for (size_t c = 0; c < wav.channel.size(); ++c) {
            SCOPED_TRACE(n + " channel " + std::to_string(c));
            const std::vector<float>& s = wav.channel[c];
            EXPECT_LT(std::abs(s.front()), 0.02f);
            EXPECT_LT(std::abs(s.back()), 0.02f);
            // Playing on from the last sample to the first must be a step like
            // the ones just before and after the join: a cut-off note or echo
            // shows up as a jump much larger than its neighbours.
            float nearbyStep = 1.0f / 32768.0f;
            // Finds the largest of the 64 steps at each end. Starting from one 16-bit step keeps
            // the limit above zero, so that where both ends are near silence the join may still
            // move by up to two such steps.
            for (size_t i = 1; i <= 64; ++i) {
                nearbyStep = std::max(nearbyStep, std::abs(s[i] - s[i - 1]));
                nearbyStep = std::max(nearbyStep, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
            }
            EXPECT_LE(std::abs(s.front() - s.back()), 2.0f * nearbyStep);
        }
    }
}

TEST_F(SfxGenOutput, MakesTheSameBytesEveryTime) {
    zxtest::TempDir again;
    std::string error;
    ASSERT_TRUE(sfxgen::Generate(again.path(), &error)) << error;
    for (const auto& [folder, names] :
         {std::pair{"Sounds", kEffects}, std::pair{"Musics", kMusics}}) {
        for (const std::string& n : names) {
            const fs::path file = fs::path(folder) / (n + ".wav");
            // Compares the raw files, so headers must repeat as well as samples. Anything taken
            // from the clock or from an unseeded random source would show up here.
            EXPECT_EQ(ReadBytes(dir_->path() / file), ReadBytes(again.path() / file)) << file;
        }
    }
}

TEST(SfxGen, ReportsAnOutputFolderItCannotCreate) {
    zxtest::TempDir dir;
    const fs::path blocker = dir.path() / "taken";
    // The temporary stream closes at the end of this statement, so the file is there before
    // Generate runs. A plain file in the way stops the folder from being made whatever rights the
    // user has.
    std::ofstream(blocker) << "a file where the output folder should go";
    std::string error;
    EXPECT_FALSE(sfxgen::Generate(blocker, &error));
    EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
}

TEST(SfxGen, ALoopingMixCarriesANoteOverTheEndToTheStart) {
    const sfxgen::Voice tone{.wave = sfxgen::Wave::Sine, .env = {0.001f, 0.1f, 1.0f, 0.01f}};
    sfxgen::Mix looping(0.1, 1, true);
    sfxgen::Mix once(0.1, 1, false);
    for (sfxgen::Mix* mix : {&looping, &once}) {
        // The mix lasts 0.1 s and the note runs from 0.09 to 0.12 s, so at least 0.02 s of it
        // falls beyond the end. The looping mix must add that part at its start; the other must
        // drop it.
        sfxgen::PlayNote(*mix, 0.09, 0.03, 440.0, tone);
    }
    const auto head = [](const sfxgen::Mix& m) {
        // Looks at the first 20 ms only, well before the note starts at 90 ms, so any sound there
        // can only have wrapped round.
        return Peak(std::vector<float>(m.data().begin(), m.data().begin() + sfxgen::Frames(0.02)));
    };
    EXPECT_GT(head(looping), 0.2f);
    // Exactly zero, since nothing was ever mixed into that stretch.
    EXPECT_EQ(head(once), 0.0f);
    // What rings over the end is the same note, continued: the tail of the
    // single pass equals the tail of the loop.
    EXPECT_EQ(looping.data().back(), once.data().back());
}

}  // namespace
