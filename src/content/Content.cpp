#include "content/Content.h"

#include "content/CommonTemplates.h"
#include "content/ManagerTemplates.h"
#include "content/MenuTemplates.h"
#include "content/PopupTemplates.h"
#include "content/SoundTemplates.h"

namespace content {

void RegisterTemplates() {
    RegisterCommonTemplates();
    RegisterSoundTemplates();
    RegisterPopupTemplates();
    RegisterRunTemplates();
    RegisterMenuTemplates();
    RegisterManagerTemplates();
}

}  // namespace content
