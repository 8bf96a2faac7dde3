#pragma once
// libcurl, loaded the first time a download or a network probe needs it. A
// session that never goes online (every headless and offscreen one, and a
// window until the newsfeed asks) never maps it, nor the TLS, naming and
// compression libraries it brings: less memory and a quicker start.

#include <curl/curl.h>

namespace zx {

struct Curl {
    CURLcode (*globalInit)(long flags);
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...);
    CURLcode (*easyPerform)(CURL* handle);
    CURLcode (*easyGetinfo)(CURL* handle, CURLINFO info, ...);
    void (*easyCleanup)(CURL* handle);
    const char* (*easyStrerror)(CURLcode code);

    /// The library with curl_global_init done, or nullptr (said once in the log) where
    /// it cannot be loaded. Safe from any thread.
    static const Curl* Get();
};

}  // namespace zx
