#pragma once
// The save folder and whole-file reads and writes.
//
// Writes are atomic: the bytes go to a temporary file in the same folder,
// which is flushed to disk and then renamed over the old file, so a save that
// is interrupted (a crash, a full disk, a kill) leaves the previous file whole.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zx {

class Storage {
public:
    /// Uses `dir` as the save folder, creating it if needed. False (with the
    /// reason in `error`) when it cannot be created or written.
    static bool SetSaveDir(const std::string& dir, std::string* error);
    /// The save folder, ending in "/". Empty until SetSaveDir succeeded.
    static const std::string& SaveDir();
    /// The platform's folder for this game's saves (SDL's preference path for
    /// "Tarnvale" / "Zantorix"), or empty when there is none.
    static std::string DefaultSaveDir();

    static bool Exists(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path,
                                                       std::string* error = nullptr);
    static bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                            std::string* error = nullptr);
    /// Removes a file; true when it is gone afterwards.
    static bool Remove(const std::string& path);

    /// Called with the path after each file WriteAtomic replaced and each file Remove
    /// took away (a browser copies the save folder back to its own storage then).
    static void SetChangeHook(void (*hook)(const std::string& path));

    /// Test hook: the next WriteAtomic stops after `bytes` bytes as if the disk had failed.
    static void FailNextWriteAfter(size_t bytes);
};

}  // namespace zx
