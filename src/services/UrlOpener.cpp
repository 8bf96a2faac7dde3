/*
 * Checks an address that may come from outside and passes it on only when it has a web scheme, a
 * host and no blanks or control characters. Open runs that check first, then gives the address to
 * the test hook if one is set, or else to SDL. A refusal and a browser failure both end in a log
 * line and false.
 */
#include "services/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/Log.h"

std::function<void(const std::string&)> UrlOpener::openOverride;

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    // Only the text is lowered, so the prefix must be given in lower case.
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The refused text comes from outside: keep the log line one printable line.
std::string Printable(std::string_view text) {
    constexpr size_t kMax = 200;
    std::string out;
    for (char ch : text.substr(0, kMax)) {
        unsigned char c = static_cast<unsigned char>(ch);
        out.push_back(c < 0x20 || c == 0x7F ? '?' : ch);
    }
    if (text.size() > kMax) {
        out += "...";
    }
    return out;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') {
        return false;  // no host
    }
    for (char ch : url) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        zx::Log::Line("WARNING: refused to open \"" + Printable(url) +
                      "\": only http and https addresses are opened");
        return false;
    }
    // A string_view need not end in a null character, and SDL_OpenURL takes a C string.
    std::string address(url);
    if (openOverride) {
        openOverride(address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        zx::Log::Line("WARNING: the system browser could not open " + address + ": " +
                      SDL_GetError());
        return false;
    }
    return true;
}
