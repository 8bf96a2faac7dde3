#pragma once
// The audio device (OpenAL Soft) and the loading of clips.
//
// OpenAL Soft picks its backend when the library makes its first call, from
// the environment (ALSOFT_DRIVERS, ALSOFT_CONF): a run that wants the silent
// backend calls UseNullBackendIfUnset before anything touches audio. A headless
// run turns sound off altogether (TurnOff) and never loads the library's mixer.
//
// The device opens on first use. When it cannot be opened the game runs
// silent: one line goes to the log, and every source reports that it is not
// playing, so the sound manager's "first free source" logic keeps working.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"

namespace zx {

class AudioSource;

class Audio {
public:
    /// Chooses OpenAL Soft's silent backend unless the environment already chose one.
    static void UseNullBackendIfUnset();
    /// No sound in this process at all (headless runs): no device is opened, sources
    /// report that they are not playing, and clips keep their length but no samples.
    static void TurnOff();
    static bool IsTurnedOff();
    /// Opens the device (the default one for an empty name); once, until Close.
    /// False, after one log line, when there is none.
    static bool Open(const std::string& deviceName = {});
    /// Releases every source and buffer, then the device. The next use opens it again.
    static void Close();
    /// True when sound can be heard; opens the default device on first ask.
    static bool IsAvailable();

    /// Every clip of a resource folder ("Sounds"), in name order, named by the
    /// file's name without extension. A file that cannot be read is logged and
    /// kept as an empty clip, so the positions of the others do not move.
    static std::vector<std::shared_ptr<AudioClip>> LoadFolder(std::string_view folder);
    /// One clip by resource name ("Sounds/00_ClickTap"); nullptr when it is missing,
    /// too large or not a clip, with the cause in `error`. An Ogg Vorbis clip
    /// comes with its length, its samples decoded by DecodeFor.
    static std::shared_ptr<AudioClip> Load(std::string_view resourceName,
                                           std::string* error = nullptr);
    /// The clip, or (after a WARNING line with the cause) a silent clip of its name:
    /// a missing or damaged clip silences that one sound and no other.
    static std::shared_ptr<AudioClip> LoadOrSilence(std::string_view resourceName);
    /// Decodes the loaded clips' samples in the order they were loaded, a piece at a
    /// time, until about `milliseconds` have passed (at least one piece); the frame loop
    /// calls it once a frame, so no frame waits for a whole sound bank. True while
    /// clips remain to be decoded.
    static bool DecodeFor(double milliseconds);
    /// Clips loaded and not yet wholly decoded.
    static size_t ClipsDecoding();

private:
    friend class AudioSource;
    friend class AudioClip;
    static void Track(AudioSource* source);
    static void Untrack(AudioSource* source);
    static void Track(AudioClip* clip);
    static void Untrack(AudioClip* clip);
};

}  // namespace zx
