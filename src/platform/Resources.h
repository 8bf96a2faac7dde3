#pragma once
// The asset folder and loading by resource name.
//
// The folder is the one given with --assets, else "assets" next to the
// executable (the build folder puts the generated assets there), else the
// installed one (share/games/zantorix beside the games folder). A folder counts
// only if it holds the marker file "zantorix-assets.txt" that the build writes,
// so a wrong folder is a clear error at start rather than missing data later.
//
// The desktop build writes into the marker the size and CRC-32 of every file
// it put in the folder ("40960 9f2c11d0 Sounds/00_ClickTap.wav", one a line):
// every load of a listed file checks its bytes against its line, so a damaged,
// cut or swapped asset is named with its cause before any loader trusts it,
// and each loader does what it does with an unreadable file (the patterns stop
// the boot; a clip stays silent; a font gives way to the next). A marker that
// lists no files (the browser's, whose package the page checks whole) checks
// none; a file the marker does not list is taken as it is.
//
// A resource name has no extension ("Data/PatternDefs", "Sounds/00_ClickTap");
// the file may carry one of the known extensions.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Storage.h"

namespace zx {

class Resources {
public:
    static constexpr const char* kMarkerFile = "zantorix-assets.txt";
    /// The marker's first line.
    static constexpr const char* kMarkerLine = "Zantorix assets, made by the build.";

    /// Finds the asset folder. False, with what was searched in `error`, when none is found.
    static bool Init(const std::string& overrideDir, std::string* error);
    /// Uses `dir` as it is (tests with their own fixture folders).
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    /// The file that holds resource `name`, or empty.
    static std::string PathOf(std::string_view name);
    /// The whole file of resource `name`, or nothing with the cause in `error`:
    /// missing from the asset folder, a folder in the file's place, too large
    /// ("is too large (N bytes, at most M)"), unreadable (the system's reason).
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name,
                                                         std::string* error = nullptr,
                                                         size_t limit = Storage::kDefaultReadLimit);
    /// The resource names in `folder`, sorted by name (the sound banks rely on the order).
    static std::vector<std::string> ListFolder(std::string_view folder);
    /// Empty when `bytes` are what the marker lists for the file at `path` (or the
    /// marker lists nothing for it); otherwise how they differ.
    static std::string Damage(const std::string& path, std::span<const uint8_t> bytes);
    /// How many files the marker lists.
    static size_t ListedFiles();
    /// The asset folder holds a folder of that name.
    static bool HasFolder(std::string_view folder);
    /// The folder the executable lives in.
    static std::string ExecutableDir();
};

}  // namespace zx
