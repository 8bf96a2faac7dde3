// Feeds arbitrary bytes to the window settings, as bytes and as the file
// window.dat in a scratch save folder. Nothing crashes; what the decoder
// accepts is a window size within bounds that encodes back to the same bytes;
// what the loader returns is the fallback or a size that fits the screen.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/WindowBackend.h"

namespace {

std::filesystem::path gSaveDir;

void CleanUp() {
    std::error_code ec;
    std::filesystem::remove_all(gSaveDir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zx::Log::SetConsole(false);
    gSaveDir =
        std::filesystem::temp_directory_path() / ("zx-fuzz-window-" + std::to_string(::getpid()));
    std::string error;
    if (!zx::Storage::SetSaveDir(gSaveDir.string(), &error)) {
        std::abort();
    }
    std::atexit(CleanUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::string error;
    const std::optional<zx::WindowSettings> decoded = zx::DecodeWindowSettings(bytes, &error);
    if (decoded) {
        Require(decoded->width > 0 && decoded->height > 0);
        Require(zx::EncodeWindowSettings(*decoded) == std::vector<uint8_t>(data, data + size));
    } else {
        Require(!error.empty());
    }

    // The same bytes through the file, on a screen of 1920 x 1200.
    const zx::WindowSettings fallback{600, 800, false};
    Require(zx::Storage::WriteAtomic(zx::Storage::SaveDir() + zx::kWindowSettingsFile,
                                     std::vector<uint8_t>(data, data + size)));
    const zx::WindowSettings loaded = zx::LoadWindowSettings(fallback, 1920, 1200);
    if (decoded) {
        Require(loaded.fullscreen == decoded->fullscreen);
        Require(loaded.width > 0 && loaded.width <= 1920);
        Require(loaded.height > 0 && loaded.height <= 1200);
    } else {
        Require(loaded.width == fallback.width && loaded.height == fallback.height &&
                !loaded.fullscreen);
    }
    return 0;
}
