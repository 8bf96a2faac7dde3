#include "content/Content.h"
#include "platform/Log.h"

namespace content {

void BuildTestScene() {
    zx::Log::Line("The test scene needs the renderer.");
}

}  // namespace content
