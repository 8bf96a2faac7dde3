#pragma once
// The sound tests play on OpenAL Soft's null backend (the test program chooses
// it before the first audio call): sources really play, in real time, without
// a sound card, so "is this slot busy" is the library's own answer. The clips
// are long and silent, so nothing ends while a case runs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundManager.h"

namespace zxtest {

inline std::shared_ptr<zx::AudioClip> SilentClip(const std::string& name, float seconds = 60.0f) {
    constexpr int kRate = 1000;
    return zx::AudioClip::FromSamples(
        name, std::vector<int16_t>(static_cast<size_t>(seconds * kRate), 0), 1, kRate);
}

/// A minimal 16-bit mono PCM WAV file.
inline std::vector<uint8_t> WavBytes(int samples, int rate = 8000) {
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put(36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(dataBytes, 4);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

/// A sound manager as SoundTest::MakeManager makes it, for tests of other parts
/// that watch what is played (the caller checks Audio::IsAvailable first).
inline SoundManager* MakeSilentSoundManager(int effectSlots = 16, int effects = 24) {
    zx::SceneObject* object = zx::Scene::Get().CreateObject("SoundManager");
    for (int i = 0; i < 1 + effectSlots; ++i) {
        object->AddComponent<zx::AudioSource>();
    }
    auto* manager = object->AddComponent<SoundManager>();
    object->AddComponent<SoundBuffer>();
    for (int i = 0; i < effects; ++i) {
        manager->soundList.push_back(SilentClip((i < 10 ? "0" : "") + std::to_string(i) + "_Fx"));
    }
    manager->musicList = {SilentClip("00_Default"), SilentClip("01_Game")};
    GameRegistry::soundManager = manager;
    return manager;
}

class SoundTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!zx::Audio::IsAvailable()) {
            GTEST_SKIP() << "OpenAL's null backend is not available here";
        }
    }

    /// A manager on its own object with a music slot and `effectSlots` effect slots, the
    /// effects "00_Fx" .. "05_Fx" ... up to `effects` and the music "00_Default", "01_Game";
    /// registered like the boot loader does.
    SoundManager* MakeManager(int effectSlots = 16, int effects = 24) {
        return MakeSilentSoundManager(effectSlots, effects);
    }

    static zx::AudioSource* Slot(SoundManager* m, size_t slot) {
        return m->audio.at(slot).source.get();
    }
};

}  // namespace zxtest
