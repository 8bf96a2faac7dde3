#include "content/Content.h"

#include "content/SoundTemplates.h"
#include "core/clNotificationCenter.h"

namespace content {

void RegisterTemplates() {
    RegisterSoundTemplates();
}

void BuildBootScene() {
    // The bus exists from the first frame on; everything else joins it.
    clNotificationCenter::Instance();
}

}  // namespace content
