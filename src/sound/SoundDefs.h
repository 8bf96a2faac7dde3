#pragma once
// The settings file's name and the records of the two sound settings.

#include <cstdint>

class SoundDefs {
public:
    static constexpr const char* kSoundDataFilename = "sound.dat";

    /// One setting: may it play, and at what volume (0 .. 1).
    struct DataInfo {
        bool canPlay = true;
        float pVolume = 1.0f;

        DataInfo() = default;
        DataInfo(bool aCanPlay, float aVolume) : canPlay(aCanPlay), pVolume(aVolume) {}
    };

    /// Music and sound effects; only the two canPlay flags are stored in sound.dat.
    struct Capabilities {
        DataInfo pMusic;
        DataInfo pSound;

        Capabilities() = default;
        Capabilities(bool aCanPlay, float aVolume)
            : pMusic(aCanPlay, aVolume), pSound(aCanPlay, aVolume) {}
    };
};
