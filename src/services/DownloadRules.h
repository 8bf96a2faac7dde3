#pragma once
// The rules every download of the game keeps, whichever transport carries it
// (curl on a worker thread on the desktop, the browser's fetch in a page): only
// http and https, a size cap that holds with or without a Content-Length, HTTP
// error statuses count as failures, and the same words for each failure.

#include <cstddef>
#include <cstdint>
#include <string>

namespace DownloadRules {

/// True for http:// and https:// addresses (the scheme in any letter case) with a host.
bool IsFetchable(const std::string& url);
/// Why an address that is not fetchable is refused.
std::string RefusedText();
/// Why a file over the cap failed.
std::string TooLargeText(size_t maxBytes);
/// True when a transfer has passed the cap: by what the server announced (0: nothing
/// announced) or by what has arrived so far.
bool PassesCap(uint64_t announced, uint64_t arrived, size_t maxBytes);
/// The verdict on a finished answer: empty when `status` is a success and `bytes`
/// fit under the cap, else why it failed.
std::string JudgeAnswer(int status, uint64_t bytes, size_t maxBytes);
/// Why a transfer that ended without an answer failed: `status` 0 means none came
/// (the address cannot be reached or the time ran out), `statusText` may be empty.
std::string FailureText(int status, const std::string& statusText, bool tooLarge, size_t maxBytes);

}  // namespace DownloadRules
