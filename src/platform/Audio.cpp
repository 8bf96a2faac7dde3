/*
 * Holds the process's single OpenAL device and context, loads clips from the resources and decodes
 * queued Ogg clips a piece at a time. The device opens on first need through IsAvailable, and a
 * failed attempt isn't repeated until Close. Sources and clips register themselves through Track,
 * so that Close can release their OpenAL objects while the context still exists. Load reports
 * failure to its caller, while LoadOrSilence and LoadFolder log it and carry on with a silent
 * clip.
 */
#include "platform/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

namespace zx {
namespace {

struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool tried = false;  // an open was attempted since the last Close
    bool off = false;    // sound is turned off for the whole process
    // These pointers don't own anything. An object has to be untracked before it is destroyed,
    // because Close and Untrack call through the entries.
    std::vector<AudioSource*> sources;
    std::vector<AudioClip*> clips;
    // Weak, so waiting to be decoded doesn't keep a clip alive that the game has dropped.
    std::vector<std::weak_ptr<AudioClip>> decoding;  // in the order they were loaded
};

// Sample frames a piece: about 2 ms of decoding a piece in the browser.
constexpr int kDecodePiece = 4096;

// Never freed: sources destroyed at exit, after every static object, still
// report here.
Device& State() {
    static Device* state = new Device();
    return *state;
}

// Keeps what follows the last slash, extension included: "sounds/ui/click.wav" becomes
// "click.wav".
std::string ClipName(std::string_view resourceName) {
    size_t slash = resourceName.rfind('/');
    return std::string(slash == std::string_view::npos ? resourceName
                                                       : resourceName.substr(slash + 1));
}

}  // namespace

void Audio::UseNullBackendIfUnset() {
    // The final 0 keeps a value the user has already set. Call this before the first Open, because
    // OpenAL Soft reads the variable when it initialises.
    setenv("ALSOFT_DRIVERS", "null", 0);
}

void Audio::TurnOff() {
    // Close resets the tried flag but not this one, so later calls to Open keep returning false.
    Close();
    State().off = true;
}

bool Audio::IsTurnedOff() {
    return State().off;
}

bool Audio::Open(const std::string& deviceName) {
    Device& s = State();
    if (s.off) {
        return false;
    }
    // Until Close, further calls return the first attempt's result, whatever device name they
    // pass. This also limits the warning to one per attempt.
    if (s.tried) {
        return s.context != nullptr;
    }
    s.tried = true;
    s.device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (s.device != nullptr) {
        s.context = alcCreateContext(s.device, nullptr);
        // A context that can't be made current is destroyed again, so a non-null context is all
        // that other code has to test for.
        if (s.context == nullptr || alcMakeContextCurrent(s.context) != ALC_TRUE) {
            if (s.context != nullptr) {
                alcDestroyContext(s.context);
                s.context = nullptr;
            }
            alcCloseDevice(s.device);
            s.device = nullptr;
        }
    }
    if (s.context == nullptr) {
        Log::Line("WARNING: Audio: no audio device could be opened" +
                  (deviceName.empty() ? std::string() : " (\"" + deviceName + "\")") +
                  "; the game runs silent.");
        return false;
    }
    return true;
}

void Audio::Close() {
    Device& s = State();
    // Sources go before clips because OpenAL refuses to delete a buffer that is still attached to
    // a source. Looping over copies allows the lists to change during the calls.
    for (AudioSource* source : std::vector<AudioSource*>(s.sources)) {
        source->ReleaseSource();
    }
    for (AudioClip* clip : std::vector<AudioClip*>(s.clips)) {
        clip->ReleaseBuffer();
    }
    s.sources.clear();
    s.clips.clear();
    if (s.context != nullptr) {
        // The order matters: a context should not be current when it is destroyed, and a device
        // can't be closed while it still has contexts.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
        s.context = nullptr;
    }
    if (s.device != nullptr) {
        alcCloseDevice(s.device);
        s.device = nullptr;
    }
    // Allows a new Open. The decoding queue is left alone, so DecodeFor can continue with it after
    // a Close.
    s.tried = false;
}

bool Audio::IsAvailable() {
    Device& s = State();
    if (s.off) {
        return false;
    }
    return s.tried ? s.context != nullptr : Open();
}

std::shared_ptr<AudioClip> Audio::Load(std::string_view resourceName, std::string* error) {
    std::string why;
    auto bytes = Resources::LoadBytes(resourceName, &why, AudioClip::kMaxWavBytes);
    if (!bytes) {
        if (error != nullptr) {
            *error = "the clip " + why;
        }
        return nullptr;
    }
    // The resolved path decides the format, and the comparison is case-sensitive; whatever doesn't
    // end in ".ogg" is read as WAV.
    const bool ogg = Resources::PathOf(resourceName).ends_with(".ogg");
    auto clip =
        ogg ? AudioClip::FromOggVorbisInPieces(ClipName(resourceName), std::move(*bytes), &why)
            : AudioClip::FromWav(ClipName(resourceName), std::move(*bytes), &why);
    if (clip) {
        clip->SetSource(std::string(resourceName));
    }
    // Only a clip with decoding left to do is queued; DecodeFor works through the queue from the
    // front.
    if (clip && clip->decoding()) {
        State().decoding.push_back(clip);
    }
    if (!clip && error != nullptr) {
        *error = "the clip \"" + std::string(resourceName) + "\" is not a readable " +
                 (ogg ? "Ogg Vorbis" : "WAV") + " file: " + why;
    }
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> Audio::LoadFolder(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    const std::vector<std::string> names = Resources::ListFolder(folder);
    if (names.empty()) {
        // Without a word the game would simply be silent.
        Log::Line(
            "WARNING: Audio: the asset folder " + Resources::Root() +
            (Resources::HasFolder(folder) ? " has no clips in its folder " : " has no folder ") +
            std::string(folder) + "/; what would play from it stays silent");
    }
    for (const std::string& name : names) {
        clips.push_back(LoadOrSilence(name));
    }
    return clips;
}

std::shared_ptr<AudioClip> Audio::LoadOrSilence(std::string_view resourceName) {
    std::string error;
    if (auto clip = Load(resourceName, &error)) {
        return clip;
    }
    Log::Line("WARNING: Audio: " + error + "; that sound stays silent");
    // The empty clip takes the failed one's place, so LoadFolder's result keeps one entry per
    // listed name, in the same order.
    return AudioClip::FromSamples(ClipName(resourceName), {}, 1, 44100);
}

bool Audio::DecodeFor(double milliseconds) {
    std::vector<std::weak_ptr<AudioClip>>& queue = State().decoding;
    const auto start = std::chrono::steady_clock::now();
    size_t next = 0;
    bool first = true;
    while (next < queue.size()) {
        const std::shared_ptr<AudioClip> clip = queue[next].lock();
        if (!clip || !clip->decoding()) {
            ++next;  // gone, or finished by being played
            continue;
        }
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        // The budget is checked between pieces, so a call can overrun by one piece. With 2 ms
        // pieces and a budget of 5, checks at 2 and 4 ms pass and the one at 6 stops, after three
        // pieces. The first piece ignores the budget, so even a budget of 0 makes progress.
        if (!first && spent.count() >= milliseconds) {
            break;
        }
        first = false;
        if (!clip->DecodeSome(kDecodePiece)) {
            ++next;
        }
    }
    // Drops the entries that are done or gone; a partly decoded clip stays at the front for the
    // next call.
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(next));
    return !queue.empty();
}

size_t Audio::ClipsDecoding() {
    size_t count = 0;
    // Entries are checked one by one because the queue may still list clips that were destroyed or
    // were finished by being played.
    for (const std::weak_ptr<AudioClip>& clip : State().decoding) {
        const std::shared_ptr<AudioClip> alive = clip.lock();
        count += alive && alive->decoding() ? 1 : 0;
    }
    return count;
}

void Audio::Track(AudioSource* source) {
    State().sources.push_back(source);
}

void Audio::Untrack(AudioSource* source) {
    // Does nothing for a source that isn't listed, as after Close has emptied the lists.
    std::erase(State().sources, source);
}

void Audio::Track(AudioClip* clip) {
    State().clips.push_back(clip);
}

void Audio::Untrack(AudioClip* clip) {
    std::erase(State().clips, clip);
    // Detaches the clip from the sources bound to it, so its buffer can be deleted and no source
    // keeps a pointer to a clip that is going away. The stop comes first because OpenAL rejects a
    // buffer change on a playing or paused source.
    for (AudioSource* source : State().sources) {
        if (source->boundClip_ == clip) {
            alSourceStop(source->source_);
            alSourcei(source->source_, AL_BUFFER, 0);
            source->boundClip_ = nullptr;
        }
    }
}

}  // namespace zx
