#include "content/SoundTemplates.h"

#include "core/clGameDefs.h"
#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "sound/clSoundBuffer.h"
#include "sound/clSoundManager.h"

namespace content {
namespace {

// Slot 0 plays the music; the rest are the effects that can sound at once.
// Gunfire from several hostiles, the beam, the abduct sound and the interface
// together stay well below this.
constexpr int kEffectSources = 16;

}  // namespace

void RegisterSoundTemplates() {
    zx::Templates::Register(
        std::string(clGameDefs::cPREFAB_MANAGER_PATH) + clGameDefs::cPREFAB_MANAGER_SOUND_NAME, [] {
            zx::SceneObject* object =
                zx::Scene::Get().CreateObject(clGameDefs::cPREFAB_MANAGER_SOUND_NAME);
            for (int i = 0; i < 1 + kEffectSources; ++i) {
                object->AddComponent<zx::AudioSource>();
            }
            object->AddComponent<clSoundManager>();
            object->AddComponent<clSoundBuffer>();
            return object;
        });
}

}  // namespace content
