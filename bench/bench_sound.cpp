// The sound manager's hot paths: an effect taking a slot and giving it back,
// and a buffered effect dropped during its cool-down (gunfire asks every frame).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/GameRegistry.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundManager.h"

namespace {

SoundManager* MakeManager() {
    // Silent, so the benchmark runs the same on a machine with or without a sound card.
    zx::Audio::UseNullBackendIfUnset();
    zx::Log::SetConsole(false);
    zx::Scene::Reset();
    zx::SceneObject* object = zx::Scene::Get().CreateObject("SoundManager");
    for (int i = 0; i < 17; ++i) {
        object->AddComponent<zx::AudioSource>();
    }
    auto* manager = object->AddComponent<SoundManager>();
    object->AddComponent<SoundBuffer>();
    for (int i = 0; i < 24; ++i) {
        manager->soundList.push_back(zx::AudioClip::FromSamples(
            "Fx" + std::to_string(i), std::vector<int16_t>(22050, 0), 1, 22050));
    }
    GameRegistry::soundManager = manager;
    return manager;
}

void PlayAndStopEffect(benchmark::State& state) {
    SoundManager* manager = MakeManager();
    int32_t idx = 0;
    for (auto _ : state) {
        const int32_t id = manager->PlaySound(idx);
        benchmark::DoNotOptimize(id);
        manager->StopSound(idx, id);
        idx = (idx + 1) % 24;
    }
    if (!zx::Audio::IsAvailable()) {
        state.SetLabel("no audio device: sources stay silent");
    }
    zx::Scene::Reset();
}
BENCHMARK(PlayAndStopEffect);

void PlayIntoAHalfFullPool(benchmark::State& state) {
    SoundManager* manager = MakeManager();
    for (int i = 0; i < 8; ++i) {
        manager->PlaySound(i, true);
    }
    for (auto _ : state) {
        const int32_t id = manager->PlaySound(10);
        manager->StopSound(10, id);
    }
    zx::Scene::Reset();
}
BENCHMARK(PlayIntoAHalfFullPool);

void BufferedEffectDuringCoolDown(benchmark::State& state) {
    MakeManager();
    SoundBuffer::TryPlaySfx(SoundBuffer::kSfxMachinegun, true, 0.8f);
    for (auto _ : state) {
        SoundBuffer::TryPlaySfx(SoundBuffer::kSfxMachinegun, true, 0.8f);
    }
    zx::Scene::Reset();
}
BENCHMARK(BufferedEffectDuringCoolDown);

}  // namespace
