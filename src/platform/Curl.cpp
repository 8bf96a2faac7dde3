// The browser downloads through the page (services/web): no libcurl there.
#ifndef __EMSCRIPTEN__
#include "platform/Curl.h"

#include <dlfcn.h>

#include <string>

#include "platform/Log.h"

namespace zx {
namespace {

// Stores the address under `name` in `out`; F gives it its type, so the table's field must match
// the library's real signature.
template <class F>
bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

const Curl* Load() {
    // The library the game is built against (its soname); never unloaded.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    // Static because callers keep the returned pointer for the whole run. A table left half filled
    // by a failed lookup is not handed out: Get returns nullptr then.
    static Curl curl{};
    if (library == nullptr) {
        const char* why = dlerror();
        Log::Line(std::string("WARNING: Network: libcurl cannot be loaded (") +
                  (why != nullptr ? why : "unknown") + "); nothing is downloaded");
        return nullptr;
    }
    if (!Find(library, "curl_global_init", curl.globalInit) ||
        !Find(library, "curl_easy_init", curl.easyInit) ||
        !Find(library, "curl_easy_setopt", curl.easySetopt) ||
        !Find(library, "curl_easy_perform", curl.easyPerform) ||
        !Find(library, "curl_easy_getinfo", curl.easyGetinfo) ||
        !Find(library, "curl_easy_cleanup", curl.easyCleanup) ||
        !Find(library, "curl_easy_strerror", curl.easyStrerror)) {
        Log::Line(
            "WARNING: Network: libcurl lacks a function the game needs; nothing is downloaded");
        return nullptr;
    }
    curl.globalInit(CURL_GLOBAL_DEFAULT);
    return &curl;
}

}  // namespace

const Curl* Curl::Get() {
    // The language runs this initialiser once, with other threads waiting for it, so
    // curl_global_init is done before a caller gets the table. A failure is kept too: no later
    // call tries again.
    static const Curl* curl = Load();
    return curl;
}

}  // namespace zx

#endif  // __EMSCRIPTEN__
