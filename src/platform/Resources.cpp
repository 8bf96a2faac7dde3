#include "platform/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/Checksum.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace fs = std::filesystem;

// Where an installed game keeps its assets, seen from the folder of the
// executable (the build sets it from the install layout).
#ifndef ZX_INSTALLED_ASSETS
#define ZX_INSTALLED_ASSETS "../share/games/zantorix"
#endif

namespace zx {
namespace {

std::string& RootRef() {
    static std::string root;
    return root;
}

struct Listed {
    uint64_t size = 0;
    uint32_t crc = 0;
};

/// The marker's list, by path relative to the folder.
std::map<std::string, Listed>& ListRef() {
    static std::map<std::string, Listed> list;
    return list;
}

void ReadList(const fs::path& dir) {
    ListRef().clear();
    const FileRead marker = Storage::Read((dir / Resources::kMarkerFile).string(), 4u << 20);
    if (!marker.read()) {
        return;
    }
    std::istringstream lines(std::string(marker.bytes.begin(), marker.bytes.end()));
    std::string line;
    std::getline(lines, line);  // the marker's own line
    int number = 1;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        uint64_t size = 0;
        std::string crc;
        std::string name;
        if (!(fields >> size >> crc) || crc.size() != 8 ||
            crc.find_first_not_of("0123456789abcdef") != std::string::npos ||
            !std::getline(fields >> std::ws, name) || name.empty()) {
            Log::Line("WARNING: line " + std::to_string(number) + " of " +
                      (dir / Resources::kMarkerFile).string() +
                      " is not an asset's size, check value and path; it is left out");
            continue;
        }
        ListRef()[name] = {size, static_cast<uint32_t>(std::stoul(crc, nullptr, 16))};
    }
}

const char* const kExtensions[] = {"",     ".bytes", ".bin", ".wav", ".ogg",
                                   ".png", ".jpg",   ".txt", ".ttf"};

bool IsAssetFolder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / Resources::kMarkerFile, ec);
}

}  // namespace

std::string Resources::ExecutableDir() {
#ifdef __EMSCRIPTEN__
    return "/";  // the page's file system holds the game's package at its root
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return ".";
    }
    return exe.parent_path().string();
}

bool Resources::Init(const std::string& overrideDir, std::string* error) {
    std::vector<fs::path> candidates;
    if (!overrideDir.empty()) {
        candidates.push_back(overrideDir);
    } else {
        fs::path exeDir = ExecutableDir();
        candidates.push_back(exeDir / "assets");
        candidates.push_back(exeDir.parent_path() / "assets");
        candidates.push_back((exeDir / ZX_INSTALLED_ASSETS).lexically_normal());
    }
    for (const fs::path& dir : candidates) {
        if (IsAssetFolder(dir)) {
            std::error_code ec;
            RootRef() = fs::canonical(dir, ec).string();
            if (ec) {
                RootRef() = dir.string();
            }
            ReadList(RootRef());
            return true;
        }
    }
    if (error) {
        std::string searched;
        for (const fs::path& dir : candidates) {
            searched += (searched.empty() ? "" : ", ") + dir.string();
        }
        *error = "the asset folder was not found (looked for " + std::string(kMarkerFile) + " in " +
                 searched + "). Build the game first (cmake --build) or pass --assets DIR.";
    }
    return false;
}

void Resources::SetRoot(const std::string& dir) {
    RootRef() = dir;
    ReadList(dir);
}

size_t Resources::ListedFiles() {
    return ListRef().size();
}

std::string Resources::Damage(const std::string& path, std::span<const uint8_t> bytes) {
    if (ListRef().empty() || RootRef().empty()) {
        return {};
    }
    const std::string name = fs::path(path).lexically_relative(RootRef()).generic_string();
    const auto listed = ListRef().find(name);
    if (listed == ListRef().end()) {
        return {};
    }
    const uint32_t crc = Checksum::Crc32(bytes);
    if (bytes.size() == listed->second.size && crc == listed->second.crc) {
        return {};
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "is damaged: %zu bytes with check value %08x, where the build made %llu bytes "
                  "with %08x",
                  bytes.size(), crc, static_cast<unsigned long long>(listed->second.size),
                  listed->second.crc);
    return text;
}

const std::string& Resources::Root() {
    return RootRef();
}

std::string Resources::PathOf(std::string_view name) {
    if (RootRef().empty() || name.empty() || name.find("..") != std::string_view::npos) {
        return {};
    }
    for (const char* ext : kExtensions) {
        fs::path p = fs::path(RootRef()) / (std::string(name) + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            return p.string();
        }
    }
    return {};
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name, std::string* error,
                                                         size_t limit) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = "\"" + std::string(name) + "\" " + why;
        }
        return std::nullopt;
    };
    const std::string path = PathOf(name);
    if (path.empty()) {
        // Say what stands there instead, if anything does.
        if (!RootRef().empty() && !name.empty() && name.find("..") == std::string_view::npos) {
            for (const char* ext : kExtensions) {
                const fs::path p = fs::path(RootRef()) / (std::string(name) + ext);
                std::error_code ec;
                if (fs::is_directory(p, ec)) {
                    return fail("is a folder, not a file (" + p.string() + ")");
                }
                if (fs::exists(fs::symlink_status(p, ec))) {
                    return fail("is not a file (" + p.string() + ")");
                }
            }
        }
        return fail("is missing from the asset folder " + RootRef());
    }
    FileRead file = Storage::Read(path, limit);
    if (!file.read()) {
        return fail("cannot be read: " + file.error);
    }
    if (file.tooLarge) {
        std::error_code ec;
        const uintmax_t size = fs::file_size(path, ec);
        return fail(
            "is too large (" +
            (ec ? std::string("more than ") + std::to_string(limit) : std::to_string(size)) +
            " bytes, at most " + std::to_string(limit) + ") (" + path + ")");
    }
    if (const std::string damage = Damage(path, file.bytes); !damage.empty()) {
        return fail(damage + " (" + path + "); reinstall or rebuild the game");
    }
    return std::move(file.bytes);
}

bool Resources::HasFolder(std::string_view folder) {
    if (RootRef().empty() || folder.empty() || folder.find("..") != std::string_view::npos) {
        return false;
    }
    std::error_code ec;
    return fs::is_directory(fs::path(RootRef()) / std::string(folder), ec);
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    std::vector<std::string> names;
    if (RootRef().empty()) {
        return names;
    }
    fs::path dir = fs::path(RootRef()) / std::string(folder);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) {
            names.push_back(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zx
