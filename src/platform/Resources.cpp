/*
 * Finds the folder that holds the game's assets and turns resource names into files under it. The
 * root is one process-wide string that Init or SetRoot must set first; until then lookups come
 * back empty. Names are resolved against it on each call, so a changed root takes effect at once.
 */
#include "platform/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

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

// Tried in this order, and the first match wins. The empty entry comes first so that a name
// already carrying its extension is found as it is; with both a .wav and a .ogg of one name, the
// .wav is taken.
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
        // A given folder is the only candidate: a wrong one fails rather than falling back to
        // another.
        candidates.push_back(overrideDir);
    } else {
        fs::path exeDir = ExecutableDir();
        candidates.push_back(exeDir / "assets");
        candidates.push_back(exeDir.parent_path() / "assets");
        // Folded as text: /usr/games with ../share/games/zantorix gives /usr/share/games/zantorix.
        candidates.push_back((exeDir / ZX_INSTALLED_ASSETS).lexically_normal());
    }
    for (const fs::path& dir : candidates) {
        if (IsAssetFolder(dir)) {
            std::error_code ec;
            RootRef() = fs::canonical(dir, ec).string();
            if (ec) {
                // On failure canonical gave an empty path, so the root is set again from the path
                // as found.
                RootRef() = dir.string();
            }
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
}

const std::string& Resources::Root() {
    return RootRef();
}

std::string Resources::PathOf(std::string_view name) {
    if (RootRef().empty() || name.empty() || name.find("..") != std::string_view::npos) {
        return {};
    }
    for (const char* ext : kExtensions) {
        // The extension is appended, not replaced, so a dot in the name stays: "a.b" is tried as
        // "a.b.png".
        fs::path p = fs::path(RootRef()) / (std::string(name) + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            return p.string();
        }
    }
    return {};
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name) {
    std::string path = PathOf(name);
    if (path.empty()) {
        return std::nullopt;
    }
    return Storage::ReadAll(path, nullptr, Storage::kDefaultReadLimit);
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
    // A folder that cannot be opened gives an end iterator here, and so an empty list.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) {
            // The folder is kept and the extension dropped, which is the form PathOf takes.
            names.push_back(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zx
