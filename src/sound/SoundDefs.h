#pragma once
// The settings file's name and the records of the two sound settings.

#include <cstdint>

class SoundDefs {
public:
    static constexpr const char* kSoundDataFilename = "sound.dat";

    /// One setting: may it play, and at what volume (0 .. 1).
    struct DataInfo {
        bool canPlay = true;
        float volume = 1.0f;

        DataInfo() = default;
        DataInfo(bool aCanPlay, float aVolume) : canPlay(aCanPlay), volume(aVolume) {}
    };

    /// Music and sound effects; only the two canPlay flags are stored in sound.dat.
    struct Capabilities {
        DataInfo music;
        DataInfo sound;

        Capabilities() = default;
        Capabilities(bool canPlay, float volume) : music(canPlay, volume), sound(canPlay, volume) {}
    };
};
