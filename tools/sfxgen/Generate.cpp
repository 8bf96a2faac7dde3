/*
 * Renders all effects and music in memory, then turns each clip into a complete WAV byte buffer
 * and writes it out in one go. Generate drives the work: folders first, then synthesis, then
 * encoding and writing clip by clip. The first failure ends the run with a message, and files
 * already written stay in place.
 */
#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "SfxGen.h"
#include "Synth.h"

namespace sfxgen {

namespace {

// RIFF numbers are little-endian, so the low byte goes first whatever the host order: 0x1234
// becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(uint8_t(tag[i]));
    }
}

bool WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
               std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // Stream failures are sticky, so this one test after close covers opening, writing and the
    // final flush.
    if (!out) {
        *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Clip& clip) {
    const uint32_t channels = uint32_t(clip.channels);
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts all bytes after this field: the 44-byte header less the first 8, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, channels);
    Put32(out, kRate);
    Put32(out, kRate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.samples) {
        // Clamping first keeps overshoots from wrapping to the opposite sign. Both ends scale by
        // 32767, so -1.0 gives -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, uint32_t(int16_t(v)) & 0xFFFF);
    }
    return out;
}

bool Generate(const std::filesystem::path& outputDir, std::string* error) {
    std::string ignored;
    if (error == nullptr) {
        error = &ignored;
    }
    for (const char* folder : {"Sounds", "Musics"}) {
        std::error_code ec;
        const std::filesystem::path dir = outputDir / folder;
        std::filesystem::create_directories(dir, ec);
        // An existing folder is no error, so reruns pass.
        if (ec || !std::filesystem::is_directory(dir)) {
            *error = "cannot create the folder " + dir.string() +
                     (ec ? ": " + ec.message() : std::string());
            return false;
        }
    }
    std::vector<Clip> clips = MakeEffects();
    std::vector<Clip> musics = MakeMusics();
    clips.insert(clips.end(), std::make_move_iterator(musics.begin()),
                 std::make_move_iterator(musics.end()));
    for (const Clip& clip : clips) {
        if (!WriteFile(outputDir / clip.FileName(), EncodeWav(clip), error)) {
            return false;
        }
    }
    return true;
}

}  // namespace sfxgen
