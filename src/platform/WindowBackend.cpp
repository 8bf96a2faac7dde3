#include "platform/WindowBackend.h"

namespace zx {

std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions&, std::string* error) {
    if (error) {
        *error = "this build has no window yet; run with --headless";
    }
    return nullptr;
}

}  // namespace zx
