/*
 * Judges addresses, sizes and HTTP statuses for downloads and words the failures. The functions
 * hold no state, so a transport may ask at any point of a transfer.
 */
#include "services/DownloadRules.h"

#include <cctype>

namespace DownloadRules {
namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        // Only the text is lowered, so the prefix must be passed in lower case.
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsFetchable(const std::string& url) {
    size_t host = 0;
    if (StartsWithNoCase(url, "http://")) {
        host = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        host = 8;
    } else {
        return false;
    }
    return host < url.size() && url[host] != '/' && url[host] != '?' && url[host] != '#';
}

std::string RefusedText() {
    return "only http and https addresses are fetched";
}

std::string TooLargeText(size_t maxBytes) {
    return "the file is larger than " + std::to_string(maxBytes) + " bytes";
}

bool PassesCap(uint64_t announced, uint64_t arrived, size_t maxBytes) {
    // Exactly the cap still fits: with a cap of 100, 100 bytes pass and 101 do not.
    return announced > maxBytes || arrived > maxBytes;
}

std::string JudgeAnswer(int status, uint64_t bytes, size_t maxBytes) {
    if (status < 200 || status > 299) {
        return "the server answered " + std::to_string(status);
    }
    if (bytes > maxBytes) {
        return TooLargeText(maxBytes);
    }
    return {};
}

std::string FailureText(int status, const std::string& statusText, bool tooLarge, size_t maxBytes) {
    // Size comes first, since a transfer stopped at the cap may carry any status, even 0 or 200.
    if (tooLarge) {
        return TooLargeText(maxBytes);
    }
    if (status == 0) {
        return "the address cannot be reached";
    }
    std::string why = "the server answered " + std::to_string(status);
    if (!statusText.empty()) {
        why += " (" + statusText + ")";
    }
    return why;
}

}  // namespace DownloadRules
