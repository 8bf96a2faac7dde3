/*
 * Follows sound from WAV bytes through clips and their OpenAL buffers to playing sources, and at
 * the end to samples recorded on disk. Test files are built in memory by a small WAV writer, so a
 * case can patch a header to make a false claim or swap a file under a loaded clip. The audio
 * device is shared by the whole process, so the fixture closes it after a case. Cases that turn
 * sound off for good or need another backend run in a child process and report through its exit
 * code.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <AL/al.h>

#include "TestSupport.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"

namespace {

using zx::Audio;
using zx::AudioClip;
using zx::AudioSource;

// Builds a PCM WAV with the plain 44-byte header. Samples are interleaved by channel. Callers that
// patch the result rely on this layout: the RIFF size is at offset 4 and the data size at 40.
std::vector<uint8_t> Wav(int channels, int rate, int bits, const std::vector<int>& samples) {
    std::vector<uint8_t> out;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    // Higher bytes that don't fit are dropped, so -1 in two bytes becomes FF FF.
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    // samples counts single values and not frames, so the channel count plays no part: six 16-bit
    // values are 12 bytes in mono and stereo alike.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * (bits / 8));
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, which leaves
    // 36.
    put(36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt chunk holds 16 bytes; the 1 that follows is the tag for plain PCM.
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 8-bit stereo at 22050 Hz gives 44100 and 2.
    put(static_cast<uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<uint32_t>(channels * bits / 8), 2);
    put(static_cast<uint32_t>(bits), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(dataBytes, 4);
    for (int s : samples) {
        put(static_cast<uint32_t>(s), bits / 8);
    }
    return out;
}

// A mono 440 Hz sine. Its peak of 12000 is well inside the 16-bit range, so it doesn't clip and
// yet stands out clearly in a recording.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate));
    }
    return AudioClip::FromSamples("tone", std::move(samples), 1, rate);
}

// Replaces a file that is already there, which the changed-file case relies on. The stream closes
// on return, so the bytes are written before the caller loads them.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Closing the device after a case keeps one that failed to open, or was opened anew, from carrying
// over into the next.
class AudioTest : public zxtest::SceneTest {
protected:
    void TearDown() override {
        // The scene goes while the device is still open, so that what it releases can still reach
        // OpenAL.
        zxtest::SceneTest::TearDown();
        Audio::Close();  // the next case opens the default device again
    }
    AudioSource* Source() {
        return zx::Scene::Get().CreateObject("speaker")->AddComponent<AudioSource>();
    }
};

// With no device, a source must accept play, delay, pause and stop calls and stay silent. Several
// of them would need a device, yet the log may hold a single line about it.
TEST_F(AudioTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    Audio::Close();
    EXPECT_FALSE(Audio::Open("zx-no-such-device"));
    EXPECT_FALSE(Audio::IsAvailable());
    AudioSource* source = Source();
    source->clip = Tone(1.0f);
    source->SetTimeSamples(100);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->PlayDelayed(0.1f);
    // Meant to outlast the delay of 0.1 seconds, so a start that was merely put off would show up
    // in the next check.
    Step(12);
    EXPECT_FALSE(source->isPlaying());
    source->Pause();
    source->UnPause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    int lines = 0;
    for (const std::string& line : zx::Log::Captured()) {
        lines += line.find("no audio device") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

// A stop takes the position back to 0, and a delayed start reports itself as playing at sample 0
// while it waits.
TEST_F(AudioTest, SourcePlaysPausesResumesAndWaitsForADelayedStart) {
    if (!Audio::IsAvailable()) {
        GTEST_SKIP() << "OpenAL's null backend is not available here";
    }
    AudioSource* source = Source();
    // Five seconds leave three after the jump to second 2, so the tone doesn't run out by itself
    // between the checks.
    source->clip = Tone(5.0f);
    source->SetTime(2.0f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Playback may already have moved on by the time it is read, so the position has a lower bound
    // and no exact value.
    EXPECT_GE(source->time(), 2.0f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a delayed sound counts as playing while it waits";
    EXPECT_EQ(source->timeSamples(), 0);
    zx::Time::timeScale = 0.0f;  // the delay runs on real time
    StepSeconds(0.6f);
    // The time scale is global, so it is put back for whatever runs next.
    zx::Time::timeScale = 1.0f;
    EXPECT_TRUE(source->isPlaying());

    source->clip = nullptr;  // taking the clip away stops the sound
    Step(1);
    EXPECT_FALSE(source->isPlaying());
}

// The files are written out of order, yet the clips must come back sorted by name. The broken one
// keeps its place as an empty clip, so that a lookup by position stays right for files sorted
// after it.
TEST_F(AudioTest, LoadFolderKeepsNameOrderAndAPlaceForABadFile) {
    zxtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Sounds");
    // 8-bit WAV samples are unsigned with silence at 128, so 255 is the top and 0 the bottom. The
    // four values make two stereo frames.
    WriteFile(dir.file("Sounds/01_Stereo.wav"), Wav(2, 22050, 8, {255, 0, 128, 128}));
    // 65535 has the same 16 bits as -1, which is what the clip must report.
    WriteFile(dir.file("Sounds/00_Mono.wav"), Wav(1, 44100, 16, {1000, 65535, 7, 8, 9}));
    // Six bytes, so the file ends inside the RIFF size field.
    WriteFile(dir.file("Sounds/02_Broken.wav"), {'R', 'I', 'F', 'F', 1, 2});
    const std::string oldRoot = zx::Resources::Root();
    zx::Resources::SetRoot(dir.path().string());
    auto clips = Audio::LoadFolder("Sounds");
    // The root is global and goes back before the checks: a failed assert leaves the case at once
    // and would otherwise leave it on a folder that is gone.
    zx::Resources::SetRoot(oldRoot);

    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name(), "00_Mono");
    EXPECT_EQ(clips[0]->samples(), (std::vector<int16_t>{1000, -1, 7, 8, 9}));
    EXPECT_EQ(clips[0]->frequency(), 44100);
    EXPECT_EQ(clips[1]->name(), "01_Stereo");
    EXPECT_EQ(clips[1]->channels(), 2);
    EXPECT_EQ(clips[1]->sampleCount(), 2);
    EXPECT_NEAR(clips[1]->length(), 2.0f / 22050.0f, 1e-7f);
    EXPECT_GT(clips[1]->samples()[0], 30000);  // 8-bit full scale becomes 16-bit full scale
    EXPECT_LT(clips[1]->samples()[1], -30000);
    EXPECT_EQ(clips[2]->name(), "02_Broken");
    EXPECT_EQ(clips[2]->sampleCount(), 0);
    EXPECT_TRUE(zx::Log::CapturedContains("02_Broken"));
}

// A clip read from a file keeps its samples until buffer() passes them to OpenAL, then drops them
// and keeps the count and length. Closing the device loses the buffer, so the next buffer() call
// goes back to the file and accepts it if it still matches what was loaded.
TEST_F(AudioTest, AClipReadFromAFileLetsItsSamplesGoOnceOpenAlHasThemAndReadsThemAgain) {
    zxtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Sounds");
    WriteFile(dir.file("Sounds/00_Beep.wav"), Wav(2, 8000, 16, {1, 2, 3, 4, 5, 6}));
    const std::string oldRoot = zx::Resources::Root();
    // Stays on the temporary folder until the end of the case, because the file is read again
    // further down.
    zx::Resources::SetRoot(dir.path().string());
    const std::shared_ptr<AudioClip> clip = Audio::LoadFolder("Sounds").at(0);
    ASSERT_TRUE(Audio::IsAvailable());
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_NE(clip->buffer(), 0u);
    EXPECT_TRUE(clip->samples().empty()) << "OpenAL holds the samples: one copy, not two";
    // Counts frames and not values: six values on two channels are three.
    EXPECT_EQ(clip->sampleCount(), 3);
    EXPECT_EQ(clip->length(), 3.0f / 8000.0f);

    // A device opened anew: the clip reads its file again.
    Audio::Close();
    ASSERT_TRUE(Audio::Open());
    ASSERT_NE(clip->buffer(), 0u);
    ALint bytes = 0;
    alGetBufferi(clip->buffer(), AL_SIZE, &bytes);
    // Three frames of two 16-bit values, so the whole file went into the new buffer.
    EXPECT_EQ(bytes, 12);
    EXPECT_TRUE(clip->samples().empty());

    // A file changed since: silence and a word, never other samples under the old length.
    Audio::Close();
    ASSERT_TRUE(Audio::Open());
    // Cuts the file from three frames to one while the clip still reports three.
    WriteFile(dir.file("Sounds/00_Beep.wav"), Wav(2, 8000, 16, {1, 2}));
    // Zero is OpenAL's name for no buffer, so a source given it plays nothing.
    EXPECT_EQ(clip->buffer(), 0u);
    EXPECT_TRUE(zx::Log::CapturedContains("no longer what was loaded"));
    zx::Resources::SetRoot(oldRoot);
}

// Turning sound off lasts for the process, so the case runs in a fresh copy of it.
TEST(AudioOffTest, TurnedOffSoundOpensNoDeviceAndClipsKeepOnlyTheirLength) {
    // In this style the child is started anew and runs the test again up to the statement below,
    // so it inherits no open device.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed check sets a bit of its own in the exit code, so 12 would mean that the mono clip
    // was wrong (4) and had kept its samples (8). The expected length comes from five frames at
    // 100 Hz, or 0.05 seconds.
    EXPECT_EXIT(
        {
            Audio::TurnOff();
            zx::Log::BeginCapture();
            int failed = 0;
            failed |= Audio::IsAvailable() ? 1 : 0;
            failed |= Audio::Open() ? 2 : 0;
            auto clip = AudioClip::FromWav("mono", Wav(1, 100, 16, {1, 2, 3, 4, 5}), nullptr);
            failed |=
                clip == nullptr || clip->sampleCount() != 5 || clip->length() != 0.05f ? 4 : 0;
            // The length of a stereo file without its samples: three frames, the odd value dropped.
            auto stereo =
                AudioClip::FromWav("stereo", Wav(2, 100, 16, {1, 2, 3, 4, 5, 6, 7}), nullptr);
            failed |=
                stereo == nullptr || stereo->sampleCount() != 3 || stereo->channels() != 2 ? 64 : 0;
            failed |= clip != nullptr && !clip->samples().empty() ? 8 : 0;
            failed |= clip != nullptr && clip->buffer() != 0 ? 16 : 0;
            failed |= zx::Log::CapturedContains("no audio device") ? 32 : 0;
            std::exit(failed);
        },
        ::testing::ExitedWithCode(0), "");
}

// Under AddressSanitizer the tests see every allocation: the largest one a
// decode asks for shows a size taken from a header's claim.
#if defined(__SANITIZE_ADDRESS__)
#define ZX_SEES_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature. The question has an #if to itself because a compiler
// without it could not parse the call.
#define ZX_SEES_ALLOCATIONS 1
#endif
#endif

#ifdef ZX_SEES_ALLOCATIONS
// Supplied by the sanitizer's runtime; it returns 0 when the hooks could not be installed.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
// Atomic because the hook runs on whichever thread allocates.
std::atomic<size_t> gLargestAllocation{0};
// Raises the maximum without a lock. When another thread gets in first, the failed exchange loads
// its value into seen, and the loop goes on while this size is still larger: 50 gives up after
// another thread's 80. It must not allocate, or it would call itself.
void OnAllocation(const volatile void*, size_t size) {
    size_t seen = gLargestAllocation.load();
    while (size > seen && !gLargestAllocation.compare_exchange_weak(seen, size)) {
    }
}
// The install call takes a pair of hooks; releases don't matter here.
void OnRelease(const volatile void*) {}
#endif

/// Runs `work` and returns the largest single allocation it made, or 0 when
/// the build cannot see allocations.
size_t LargestAllocation(const std::function<void()>& work) {
#ifdef ZX_SEES_ALLOCATIONS
    // A static is set up once, so later calls don't install the hooks again.
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease) != 0;
    (void)installed;
    // There is one maximum for the whole process: the reset drops what came before, but
    // allocations by other threads during the work are counted too.
    gLargestAllocation = 0;
    work();
    return gLargestAllocation.load();
#else
    // The work must run in this build as well, since its caller uses the results; a 0 passes any
    // upper limit.
    work();
    return 0;
#endif
}

// Overwrites four bytes, lowest first, and never grows the vector, so at + 3 must lie inside it.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// Headers are only claims: a reader takes what the file holds, and no more.
TEST(AudioClipWav, HeadersThatClaimMoreThanTheFileHoldsAreCutToIt) {
    std::vector<int> hundred(100);
    for (size_t i = 0; i < hundred.size(); ++i) {
        // The largest value is 99 * 300 = 29700, which still fits in 16 bits. It is checked at the
        // end to show that the last sample comes through.
        hundred[i] = static_cast<int>(i * 300);
    }
    // The 244-byte file whose data chunk claims 4 GiB.
    std::vector<uint8_t> claimsFourGiB = Wav(1, 8000, 16, hundred);
    PutU32(claimsFourGiB, 40, 0xFFFFFFF0u);
    std::vector<uint8_t> riffClaims = Wav(1, 8000, 16, {1, 2, 3});
    // The file is really 50 bytes long: 44 of header and three 16-bit samples.
    PutU32(riffClaims, 4, 0xFFFFFFFFu);
    // A chunk before "fmt " that claims the rest of the file and far more.
    std::vector<uint8_t> swallowing = {'R', 'I', 'F', 'F', 0,   0,   0,    0,    'W',  'A',
                                       'V', 'E', 'L', 'I', 'S', 'T', 0xF0, 0xFF, 0xFF, 0xFF};
    const std::vector<uint8_t> tail = Wav(1, 8000, 16, {5, 6});
    // The tail's first 12 bytes are its own RIFF and WAVE tags, which are there already. Its fmt
    // and data chunks are in the file but lie inside the length that LIST claims, so the reader
    // must find neither.
    swallowing.insert(swallowing.end(), tail.begin() + 12, tail.end());
    // samples counts where loads is true; a refused file must give an error text instead.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
        int samples;
    };
    const Case cases[] = {
        {"data claims 4 GiB", claimsFourGiB, true, 100},
        {"RIFF claims 4 GiB", riffClaims, true, 3},
        {"an empty data chunk", Wav(1, 8000, 16, {}), true, 0},
        {"a chunk that swallows the rest", swallowing, false, 0},
    };
    // 44 bytes of header and 100 samples of two bytes. Another size would mean that the layout has
    // changed and the patched offsets no longer fit.
    ASSERT_EQ(claimsFourGiB.size(), 244u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::shared_ptr<AudioClip> clip;
        const size_t largest =
            LargestAllocation([&] { clip = AudioClip::FromWav("clip", c.bytes, &error); });
        // 1 MiB is far more than files this small need and far less than the 4 GiB claimed.
        EXPECT_LT(largest, size_t{1} << 20) << "a claim in the header was taken at its word";
        ASSERT_EQ(clip != nullptr, c.loads) << error;
        if (clip) {
            EXPECT_EQ(clip->sampleCount(), c.samples);
            EXPECT_EQ(clip->frequency(), 8000);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    const auto clip = AudioClip::FromWav("clip", claimsFourGiB, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->samples()[99], 99 * 300);
    EXPECT_EQ(AudioClip::FromWav("big", std::vector<uint8_t>(AudioClip::kMaxWavBytes + 1), &error),
              nullptr);
    // A buffer of zeros is no WAV file in any case, so it is the wording of the error that ties
    // the refusal to the size limit.
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

// OpenAL Soft takes its backend from the environment at its first call, so the
// rendering runs in a fresh copy of the test program (gtest's threadsafe style).
TEST(AudioWaveTest, PlayedClipReachesTheRecordedOutput) {
    // The copy runs this body again from the top: it finds the parent's folder
    // in the environment instead of making its own.
    std::optional<zxtest::TempDir> dir;
    // dir stays empty in the copy, so the folder belongs to the parent alone and is still there
    // when the parent reads the recording.
    if (std::getenv("ZX_WAVE_TEST_DIR") == nullptr) {
        dir.emplace();
        setenv("ZX_WAVE_TEST_DIR", dir->path().c_str(), 1);
    }
    const std::filesystem::path base = std::getenv("ZX_WAVE_TEST_DIR");
    const std::string out = (base / "out.wav").string();
    const std::string conf = (base / "alsoft.conf").string();
    {
        // The inner braces close the file, so the settings are written out before OpenAL looks for
        // them.
        std::ofstream f(conf);
        f << "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\nfrequency=22050\n"
          << "[wave]\nfile=" << out << "\n";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child waits 600 ms of real time for a tone of 300 ms, since the device plays on a thread
    // of its own. Exit code 3 sets a device that didn't open apart from other failures, and
    // closing the device lets the backend finish its file.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            setenv("ALSOFT_DRIVERS", "wave", 1);
            if (!Audio::Open()) {
                std::exit(3);
            }
            zx::Scene::Reset();
            auto* source = zx::Scene::Get().CreateObject("speaker")->AddComponent<AudioSource>();
            source->clip = Tone(0.3f);
            source->Play();
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            zx::Scene::Reset();  // no live objects may outlast the handle table at exit
            Audio::Close();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Otherwise a repeated run in this process would take the old path for its own and make no
    // folder.
    unsetenv("ZX_WAVE_TEST_DIR");

    std::ifstream f(out, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u) << "the wave backend wrote nothing";
    // Walk the chunks to the data; the backend writes 16-bit samples as configured.
    size_t at = 12;
    // Both stay 0 if there is no data chunk, which the assert after the loop catches.
    size_t dataAt = 0;
    size_t dataSize = 0;
    // A chunk header takes 8 bytes, so the walk ends when fewer are left. The data need not start
    // at offset 44, because a fmt chunk may be longer than 16 bytes.
    while (at + 8 <= bytes.size()) {
        uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            dataAt = at + 8;
            // Cut to what the file holds, so the scan below cannot run past the end.
            dataSize = std::min<size_t>(size, bytes.size() - dataAt);
            break;
        }
        // Skips the header and the content: a 40-byte fmt chunk at 12 puts the next chunk at 60.
        at += 8 + size;
    }
    ASSERT_GT(dataSize, 0u);
    int peak = 0;
    // Testing i + 1 keeps both bytes of a sample inside the data, even when its size is odd.
    for (size_t i = dataAt; i + 1 < dataAt + dataSize; i += 2) {
        int16_t s = 0;
        std::memcpy(&s, &bytes[i], 2);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // The tone peaks at 12000, so 1000 leaves plenty of room for changes in level on the way,
    // while near-silence stays below it.
    EXPECT_GT(peak, 1000) << "the recorded output is silent";
}

}  // namespace
