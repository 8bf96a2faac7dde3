/*
 * On each LateUpdate, watches for the key's release, takes the next number and hands a complete
 * file path to the installed capture function, which does the writing.
 */
#include "services/StoreScreenshots.h"

#include <filesystem>
#include <system_error>

#include "core/SceneHelpers.h"
#include "platform/Input.h"
#include "platform/Log.h"

int32_t StoreScreenshots::debugStoreScreenshotID = 0;
StoreScreenshots::Capture StoreScreenshots::capture;

std::string StoreScreenshots::FileName(int32_t counter) {
    return (counter <= 9 ? "screen_0" : "screen_") + std::to_string(counter) + ".png";
}

void StoreScreenshots::LateUpdate() {
    if (!zx::Input::GetKeyUp(zx::Key::A)) {
        return;
    }
    // The number is used up even when no capture is installed or the capture fails, so the file
    // names can have gaps.
    debugStoreScreenshotID += 1;
    std::string folder = SceneHelpers::GetApplicationSavePath() + "screenshots/";
    std::string path = folder + FileName(debugStoreScreenshotID);
    if (!capture) {
        zx::Log::Line("WARNING: no screen to capture for " + path + " (a headless run?)");
        return;
    }
    // With an error_code a failed folder creation does not throw; the capture is still tried.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!capture(path, kSuperSize, &error)) {
        zx::Log::Line("WARNING: the store screenshot " + path + " was not written: " + error);
    }
}
