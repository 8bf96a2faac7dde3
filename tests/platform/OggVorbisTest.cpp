// Sounds shipped as Ogg Vorbis (the browser build's): decoded to the same clips a WAV gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// One second at this rate is kRate samples per channel, so the constant serves as the expected
// frequency() and as the expected sampleCount().
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Appends the lowest `bytes` bytes of `v`, low byte first whatever the host's byte order: 44100
// (0xAC44) in 4 bytes becomes 44 AC 00 00. `bytes` may be at most 4, the width of `v`.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFFu));
    }
}

/// One second of stereo 16-bit PCM: 440 Hz on the left, 660 Hz on the right, at half scale.
std::vector<uint8_t> ToneWav() {
    std::vector<uint8_t> data;
    for (int i = 0; i < kRate; ++i) {
        for (double hz : {440.0, 660.0}) {
            const auto s = static_cast<int16_t>(16000.0 * std::sin(2.0 * kPi * hz * i / kRate));
            // Going through uint16_t keeps the two's complement bits of a negative sample: -2
            // becomes 0xFFFE and is stored as FE FF.
            PutLe(data, static_cast<uint16_t>(s), 2);
        }
    }
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36. With 44100 * 2 * 2 = 176400 bytes of samples the
    // field holds 176436.
    PutLe(out, static_cast<uint32_t>(36 + data.size()), 4);
    for (char c : std::string("WAVEfmt ")) {
        out.push_back(static_cast<uint8_t>(c));
    }
    // The length of the format chunk's body, which must match the six fields written next: 2 + 2 +
    // 4 + 4 + 2 + 2 = 16.
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 2, 2);
    PutLe(out, kRate, 4);
    PutLe(out, kRate * 4, 4);
    PutLe(out, 4, 2);
    PutLe(out, 16, 2);
    for (char c : std::string("data")) {
        out.push_back(static_cast<uint8_t>(c));
    }
    PutLe(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The stream is a temporary, flushed and closed at the end of the statement, so a reader started
// afterwards sees the whole file. The folder must already exist.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

/// Upward zero crossings of one channel: a tone's frequency over one second.
int Crossings(const std::vector<int16_t>& samples, int channel) {
    int count = 0;
    // The step of 2 assumes interleaved stereo. Starting at the channel's second sample keeps `i -
    // 2` inside the vector.
    for (size_t i = static_cast<size_t>(channel) + 2; i < samples.size(); i += 2) {
        // Zero counts as the upper side, so -5, 0, 7 is one crossing, found at the 0 and not again
        // at the 7.
        if (samples[i - 2] < 0 && samples[i] >= 0) {
            ++count;
        }
    }
    return count;
}

bool HaveOggenc() {
    return std::system("command -v oggenc >/dev/null 2>&1") == 0;
}

/// The one-second tone as Ogg Vorbis at `quality`, written to `out` in `dir`.
bool EncodeTone(const zxtest::TempDir& dir, const std::string& out, int quality) {
    std::filesystem::create_directories(std::filesystem::path(dir.file(out)).parent_path());
    // The WAV lies in the root of `dir`, outside the folder the tests load, so it does not add to
    // the clip count.
    WriteFile(dir.file("tone.wav"), ToneWav());
    const std::string command = "oggenc --quiet --quality " + std::to_string(quality) +
                                " --output '" + dir.file(out) + "' '" + dir.file("tone.wav") + "'";
    return std::system(command.c_str()) == 0;
}

TEST(OggVorbis, DecodesTheBuildsEncodingToTheSameToneAndLength) {
    if (!HaveOggenc()) {
        GTEST_SKIP() << "oggenc (vorbis-tools) is not installed; scripts/setup --web installs it";
    }
    zxtest::TempDir dir;
    // The same encoder and quality the browser build uses for its effects.
    ASSERT_TRUE(EncodeTone(dir, "Sounds/00_Tone.ogg", 3));
    WriteFile(dir.file("Sounds/01_Broken.ogg"), {'O', 'g', 'g', 'S', 0, 2, 9, 9, 9});

    // The root is shared by the whole process. It is put back right after loading, before an
    // ASSERT can leave the test early.
    const std::string oldRoot = zx::Resources::Root();
    zx::Resources::SetRoot(dir.path().string());
    zx::Log::BeginCapture();
    auto clips = zx::Audio::LoadFolder("Sounds");
    zx::Resources::SetRoot(oldRoot);

    ASSERT_EQ(clips.size(), 2u);
    const zx::AudioClip& tone = *clips[0];
    EXPECT_EQ(tone.name(), "00_Tone");
    EXPECT_EQ(tone.channels(), 2);
    EXPECT_EQ(tone.frequency(), kRate);
    EXPECT_EQ(tone.sampleCount(), kRate) << "Vorbis keeps the exact length, so loops stay seamless";
    // The source starts at zero, and its last period ends just past the final sample, so it has
    // 439 upward crossings on the left and 659 on the right. The tolerance of 3 covers that and
    // the lossy encoding, yet still catches swapped channels.
    EXPECT_NEAR(Crossings(tone.samples(), 0), 440, 3) << "the left channel stays the left";
    EXPECT_NEAR(Crossings(tone.samples(), 1), 660, 3);
    double sum = 0.0;
    for (int16_t s : tone.samples()) {
        sum += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(tone.samples().size()));
    // A sine's RMS is its peak over the square root of two, here about 11314, so 600 allows
    // roughly 5 percent.
    EXPECT_NEAR(rms, 16000.0 / std::sqrt(2.0), 600.0) << "the loudness survives the encoding";

    EXPECT_EQ(clips[1]->name(), "01_Broken");
    EXPECT_EQ(clips[1]->sampleCount(), 0) << "a damaged file keeps its place as an empty clip";
    EXPECT_TRUE(zx::Log::CapturedContains("not a readable Ogg Vorbis file"));
    zx::Log::EndCapture();
}

TEST(OggVorbis, AClipLoadedInPiecesHasTheWholeDecodingsSamplesWhicheverWayItIsFinished) {
    if (!HaveOggenc()) {
        GTEST_SKIP() << "oggenc (vorbis-tools) is not installed; scripts/setup --web installs it";
    }
    zxtest::TempDir dir;
    // The music's encoding.
    ASSERT_TRUE(EncodeTone(dir, "Musics/00_Tone.ogg", 1));
    std::ifstream in(dir.file("Musics/00_Tone.ogg"), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::string error;
    const auto whole = zx::AudioClip::FromOggVorbis("whole", bytes, &error);
    ASSERT_NE(whole, nullptr) << error;

    const std::string oldRoot = zx::Resources::Root();
    zx::Resources::SetRoot(dir.path().string());
    // Clips waiting to be decoded are shared between tests, and the exact counts below need that
    // queue empty first.
    while (zx::Audio::DecodeFor(1000.0)) {
    }  // what other tests left
    // Loading the same folder twice gives two separate clips of one file: one is finished by
    // DecodeFor, the other by asking for its samples.
    auto sliced = zx::Audio::LoadFolder("Musics");
    auto asked = zx::Audio::LoadFolder("Musics");
    zx::Resources::SetRoot(oldRoot);
    ASSERT_EQ(sliced.size(), 1u);
    ASSERT_EQ(asked.size(), 1u);

    // Loading reads the format and the length only.
    EXPECT_TRUE(sliced[0]->decoding());
    EXPECT_EQ(zx::Audio::ClipsDecoding(), 2u);
    EXPECT_EQ(sliced[0]->sampleCount(), whole->sampleCount());
    EXPECT_EQ(sliced[0]->channels(), whole->channels());
    EXPECT_EQ(sliced[0]->frequency(), whole->frequency());
    // No time at all still decodes one piece, the first clip's: each frame moves on.
    EXPECT_TRUE(zx::Audio::DecodeFor(0.0));
    EXPECT_TRUE(sliced[0]->decoding()) << "one second of sound is more than one piece";
    EXPECT_TRUE(asked[0]->decoding()) << "clips are decoded in the order they were loaded";
    // Asking for a clip's samples (as playing it does) finishes that clip at once.
    EXPECT_EQ(asked[0]->samples(), whole->samples());
    EXPECT_FALSE(asked[0]->decoding());
    EXPECT_EQ(zx::Audio::ClipsDecoding(), 1u);
    // Starts at 1 for the DecodeFor(0.0) call above. The loop adds each further call that reports
    // work left, but not the last one, which returns false.
    int frames = 1;
    while (zx::Audio::DecodeFor(0.0)) {
        ++frames;
    }
    EXPECT_GT(frames, 2) << "the pieces took more than one frame each";
    EXPECT_FALSE(sliced[0]->decoding());
    EXPECT_EQ(zx::Audio::ClipsDecoding(), 0u);
    EXPECT_EQ(sliced[0]->samples(), whole->samples()) << "piece by piece decodes the same samples";
}

TEST(OggVorbis, RejectsBytesThatAreNoOggVorbis) {
    std::string error;
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0},
          std::vector<uint8_t>(4096, 0x4F)}) {
        // Cleared before each call, so a message left by the first decoder cannot pass for one
        // from the second.
        error.clear();
        EXPECT_EQ(zx::AudioClip::FromOggVorbis("x", bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_EQ(zx::AudioClip::FromOggVorbisInPieces("x", bytes, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
