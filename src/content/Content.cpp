#include "content/Content.h"

#include "content/CommonTemplates.h"
#include "content/PopupTemplates.h"
#include "content/SoundTemplates.h"
#include "content/WorldContent.h"
#include "core/clNotificationCenter.h"

namespace content {

void RegisterTemplates() {
    RegisterCommonTemplates();
    RegisterSoundTemplates();
    RegisterPopupTemplates();
    RegisterWorldTemplates();
    RegisterRunTemplates();
}

void BuildBootScene() {
    // The bus exists from the first frame on; everything else joins it.
    clNotificationCenter::Instance();
}

}  // namespace content
