#include "content/SoundTemplates.h"

#include "core/GameDefs.h"
#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundManager.h"

namespace content {
namespace {

// Slot 0 plays the music; the rest are the effects that can sound at once.
// Gunfire from several hostiles, the beam, the abduct sound and the interface
// together stay well below this.
constexpr int kEffectSources = 16;

}  // namespace

void RegisterSoundTemplates() {
    zx::Templates::Register(
        std::string(GameDefs::kPrefabManagerPath) + GameDefs::kPrefabManagerSoundName, [] {
            zx::SceneObject* object =
                zx::Scene::Get().CreateObject(GameDefs::kPrefabManagerSoundName);
            for (int i = 0; i < 1 + kEffectSources; ++i) {
                object->AddComponent<zx::AudioSource>();
            }
            object->AddComponent<SoundManager>();
            object->AddComponent<SoundBuffer>();
            return object;
        });
}

}  // namespace content
