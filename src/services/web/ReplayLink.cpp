#include "services/ReplayLink.h"

#include <emscripten.h>

namespace ReplayLink {

bool Available() {
    return EM_ASM_INT({ return Module["zxShareReplay"] ? 1 : 0; }) != 0;
}

void Share(const std::vector<uint8_t>& record) {
    // The page copies the bytes at once: the link is packed after this returns.
    EM_ASM(
        {
            if (Module["zxShareReplay"])
                Module["zxShareReplay"](HEAPU8.slice($0, $0 + $1));
        },
        record.data(), record.size());
}

}  // namespace ReplayLink
