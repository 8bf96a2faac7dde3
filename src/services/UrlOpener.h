#pragma once
// Opens web pages in the system browser. Only plain http and https addresses
// with a host are opened: the newsfeed's store link comes from a downloaded
// file, and handing the browser (or the desktop's opener) any other scheme
// would let a hostile server launch local programs or files.

#include <functional>
#include <string>
#include <string_view>

class UrlOpener {
public:
    UrlOpener() = delete;

    /// True for "http://host..." or "https://host..." (scheme in any case)
    /// without spaces or control characters.
    static bool IsWebAddress(std::string_view url);
    /// Opens `url` when it is a web address; otherwise logs the refusal and
    /// returns false.
    static bool Open(std::string_view url);

    /// Test hook: when set, receives the address instead of the browser.
    static std::function<void(const std::string&)> openOverride;
};
