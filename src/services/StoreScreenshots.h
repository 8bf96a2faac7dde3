#pragma once
// A desktop tool for store screenshots: each release of the "a" key captures
// the screen at three times its resolution into the save folder's
// "screenshots/" sub-folder, as screen_01.png, screen_02.png, ... screen_10.png.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"

class StoreScreenshots : public zx::Component {
public:
    static constexpr int32_t kSuperSize = 3;

    static int32_t debugStoreScreenshotID;

    /// Writes the screen, `superSize` times its resolution, to a PNG at
    /// `path`; false with the reason in `error`. Installed by whoever owns the
    /// window; unset in headless runs.
    using Capture =
        std::function<bool(const std::string& path, int32_t superSize, std::string* error)>;
    static Capture capture;

    /// "screen_0N.png" up to 9, "screen_N.png" from 10 on.
    static std::string FileName(int32_t counter);

    void LateUpdate() override;
};
