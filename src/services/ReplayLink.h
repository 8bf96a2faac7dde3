#pragma once
// Sharing a run's record as a link: in the browser the page packs the record
// into its address's fragment (#replay= and the record, raw DEFLATE, base64url)
// and hands the link to the system's share sheet or the clipboard; whoever opens
// it watches the run. The desktop has no address of its own to share: its records
// are files (the README says where they are kept).

#include <cstdint>
#include <vector>

namespace ReplayLink {

/// True where a link can be made (the browser).
bool Available();
/// Makes a link of `record` and shares it; the page tells the player what it did.
void Share(const std::vector<uint8_t>& record);

}  // namespace ReplayLink
