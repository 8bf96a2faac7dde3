#include "content/Content.h"

#include "content/WorldContent.h"
#include "core/clNotificationCenter.h"

namespace content {

void RegisterTemplates() {
    RegisterWorldTemplates();
}

void BuildBootScene() {
    // The bus exists from the first frame on; everything else joins it.
    clNotificationCenter::Instance();
}

}  // namespace content
