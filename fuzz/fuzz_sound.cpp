// Feeds arbitrary bytes to the sound settings loader, as bytes and as the
// file sound.dat in a scratch save folder. Whatever the bytes, nothing
// crashes, a flag is read exactly where its byte is present (any non-zero
// byte is on), a missing byte keeps the flag on, only a file of two bytes or
// more loads completely, and the settings written back read back the same.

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
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "sound/SoundManager.h"

namespace {

SoundManager* gManager = nullptr;
std::filesystem::path gSaveDir;

// The scene goes before the process's static tables do, so its objects can
// still give back their handles.
void CleanUp() {
    zx::Scene::Reset();
    std::error_code ec;
    std::filesystem::remove_all(gSaveDir, ec);
}

void RequireReadAsStored(const SoundManager::Capabilities& c, const uint8_t* data, size_t size) {
    Require(c.music.canPlay == (size < 1 || data[0] != 0));
    Require(c.sound.canPlay == (size < 2 || data[1] != 0));
    Require(c.music.volume == 1.0f && c.sound.volume == 1.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zx::Log::SetConsole(false);
    gSaveDir =
        std::filesystem::temp_directory_path() / ("zx-fuzz-sound-" + std::to_string(::getpid()));
    std::string error;
    if (!zx::Storage::SetSaveDir(gSaveDir.string(), &error)) {
        std::abort();
    }
    gManager = zx::Scene::Get().CreateObject("SoundManager")->AddComponent<SoundManager>();
    std::atexit(CleanUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SoundManager::Capabilities read(true, 1.0f);
    std::string error;
    const bool complete = SoundManager::ReadData(std::span(data, size), read, &error);
    Require(complete == (size >= SoundManager::kFileSize));
    Require(complete == error.empty());
    RequireReadAsStored(read, data, size);

    const auto bytes = SoundManager::WriteData(read);
    Require(bytes.size() == SoundManager::kFileSize);
    Require(bytes[0] <= 1 && bytes[1] <= 1);
    SoundManager::Capabilities again(false, 1.0f);
    Require(SoundManager::ReadData(bytes, again, &error));
    Require(again.music.canPlay == read.music.canPlay);
    Require(again.sound.canPlay == read.sound.canPlay);

    // The same bytes through the file.
    zx::Log::BeginCapture();
    Require(zx::Storage::WriteAtomic(gManager->filePath, std::vector<uint8_t>(data, data + size)));
    gManager->capabilities = SoundManager::Capabilities(true, 1.0f);
    Require(gManager->LoadData() == complete);
    RequireReadAsStored(gManager->capabilities, data, size);
    Require(zx::Log::CapturedContains("clSoundManager::mLoadData -> Exception: ") == !complete);
    zx::Log::EndCapture();
    return 0;
}
