#pragma once
// The asset folder and loading by resource name.
//
// The folder is the one given with --assets, else "assets" next to the
// executable (the build folder puts the generated assets there), else the
// installed one (share/games/zantorix beside the games folder). A folder counts
// only if it holds the marker file "zantorix-assets.txt" that the build writes,
// so a wrong folder is a clear error at start rather than missing data later.
//
// A resource name has no extension ("Data/PatternDefs", "Sounds/00_ClickTap");
// the file may carry one of the known extensions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

class Resources {
public:
    static constexpr const char* kMarkerFile = "zantorix-assets.txt";

    /// Finds the asset folder. False, with what was searched in `error`, when none is found.
    static bool Init(const std::string& overrideDir, std::string* error);
    /// Uses `dir` as it is (tests with their own fixture folders).
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    /// The file that holds resource `name`, or empty.
    static std::string PathOf(std::string_view name);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    /// The resource names in `folder`, sorted by name (the sound banks rely on the order).
    static std::vector<std::string> ListFolder(std::string_view folder);
    /// The asset folder holds a folder of that name.
    static bool HasFolder(std::string_view folder);
    /// The folder the executable lives in.
    static std::string ExecutableDir();
};

}  // namespace zx
