#pragma once
// The sound synthesiser of the build: makes every effect and music loop of the
// game and writes them as 16-bit PCM WAV files.
//
// The game's effect list is the folder "Sounds" in name order and its indices
// are the sound constants of the game, so the effect names below must keep
// sorting in the order of those constants ("00_ClickTap" .. "23_Intro").

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sfxgen {

/// One finished clip: the folder and name it is written under and its
/// interleaved samples in full scale [-1, 1].
struct Clip {
    std::string folder;
    std::string name;
    int channels = 1;
    std::vector<float> samples;
    std::string FileName() const { return folder + "/" + name + ".wav"; }
};

/// The sound effects, in the order of the game's sound constants.
std::vector<Clip> MakeEffects();
/// The menu loop ("00_Default") and the run loop ("01_Game").
std::vector<Clip> MakeMusics();

/// The clip as the bytes of a 44.1 kHz 16-bit PCM WAV file.
std::vector<uint8_t> EncodeWav(const Clip& clip);

/// Makes every clip and writes it under `outputDir` (the folders "Sounds"
/// and "Musics" are created). False, with the reason in `error`, when a
/// folder or file cannot be written.
bool Generate(const std::filesystem::path& outputDir, std::string* error);

}  // namespace sfxgen
