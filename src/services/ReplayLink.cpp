/*
 * Desktop side of the replay link: Available answers false, and Share only logs a line.
 */
#include "services/ReplayLink.h"

#include "platform/Log.h"

namespace ReplayLink {

bool Available() {
    return false;
}

void Share(const std::vector<uint8_t>& /*record*/) {
    zx::Log::Line("ReplayLink: a link is made in the browser; here a record is a file");
}

}  // namespace ReplayLink
