// Usage: zx_assetlist ASSET_DIR
//
// Writes ASSET_DIR/zantorix-assets.txt: the marker's first line, then one line
// per file of the folder (the marker itself left out), sorted by path:
//   SIZE CRC32 PATH     e.g. "40960 9f2c11d0 Sounds/00_ClickTap.wav"
// with the size in bytes, the CRC-32 in eight hex digits and the path
// relative to the folder, '/' between its parts.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Checksum.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fprintf(stderr, "usage: zx_assetlist ASSET_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = entry.path().lexically_relative(root).generic_string();
        if (name != zx::Resources::kMarkerFile && !zx::Storage::IsTemporaryName(name)) {
            names.push_back(name);
        }
    }
    if (ec) {
        std::fprintf(stderr, "zx_assetlist: cannot list %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());
    std::string text = std::string(zx::Resources::kMarkerLine) + "\n";
    for (const std::string& name : names) {
        std::string error;
        const auto bytes = zx::Storage::ReadAll((root / name).string(), &error, SIZE_MAX - 1);
        if (!bytes) {
            std::fprintf(stderr, "zx_assetlist: %s\n", error.c_str());
            return 1;
        }
        char line[64];
        std::snprintf(line, sizeof line, "%zu %08x ", bytes->size(), zx::Checksum::Crc32(*bytes));
        text += line + name + "\n";
    }
    std::string error;
    const std::string marker = (root / zx::Resources::kMarkerFile).string();
    if (!zx::Storage::WriteAtomic(marker, std::vector<uint8_t>(text.begin(), text.end()), &error)) {
        std::fprintf(stderr, "zx_assetlist: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
