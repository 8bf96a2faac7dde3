/*
 * Gathers the registration functions of the separate template groups behind one call, so a caller
 * that runs it before instantiating by name needs no knowledge of the groups.
 */
#include "content/Content.h"

#include "content/CommonTemplates.h"
#include "content/ManagerTemplates.h"
#include "content/MenuTemplates.h"
#include "content/ParticleTemplates.h"
#include "content/PopupTemplates.h"
#include "content/SoundTemplates.h"
#include "content/WorldContent.h"

namespace content {

void RegisterTemplates() {
    RegisterCommonTemplates();
    RegisterParticleTemplates();
    RegisterSoundTemplates();
    RegisterPopupTemplates();
    RegisterWorldTemplates();
    RegisterRunTemplates();
    RegisterMenuTemplates();
    RegisterManagerTemplates();
}

}  // namespace content
