#pragma once
// The save folder and whole-file reads and writes.
//
// Writes are atomic: the bytes go to a temporary file in the same folder,
// which is flushed to disk and then renamed over the old file, so a save that
// is interrupted (a crash, a full disk, a kill) leaves the previous file whole.
// The temporary file gets a fresh unpredictable name and is created only if
// nothing stands under that name, so a file or link planted in the folder is
// never written through.
//
// Reads are bounded: every file in the save folder has a size it can be at
// most, and a read never takes more than that, however large the file claims
// or turns out to be.
//
// The names beside a saved file NAME, all in the same folder (the one place
// that forms them):
//   NAME.tmp.XXXXXX  a save under way; removed when the folder is opened
//   NAME.1 .. NAME.k earlier good versions, newest first (KeepPrevious)
//   NAME.bad.N       damaged versions kept aside, N counting up, the newest
//                    few kept (KeepDamaged)
// A save folder that disappears while the game runs (removed by hand, a
// cleaner) is made again by the next save into it, with a warning.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zx {

/// What a bounded read found.
struct FileRead {
    enum class Status {
        Read,        ///< the file was read (see tooLarge)
        Missing,     ///< nothing stands under that name
        Unreadable,  ///< something is there, but it cannot be read (permissions, a folder, ...)
    };
    Status status = Status::Missing;
    /// The file's bytes; only its first `limit` bytes when it holds more.
    std::vector<uint8_t> bytes;
    /// The file holds more than the limit: it is not what the reader expects.
    bool tooLarge = false;
    /// Why it could not be read, or what was too large; empty otherwise.
    std::string error;

    bool read() const { return status == Status::Read; }
};

class Storage {
public:
    /// The limit of ReadAll when the caller gives none: generous for any asset
    /// the game ships, far below what would hurt.
    static constexpr size_t kDefaultReadLimit = 64u * 1024u * 1024u;

    /// Uses `dir` as the save folder, creating it if needed. False (with the
    /// reason in `error`) when it cannot be created or written. Temporary files
    /// that an interrupted save left behind are removed.
    static bool SetSaveDir(const std::string& dir, std::string* error);
    /// The save folder, ending in "/". Empty until SetSaveDir succeeded.
    static const std::string& SaveDir();
    /// The platform's folder for this game's saves (SDL's preference path for
    /// "Tarnvale" / "Zantorix"), or empty when there is none.
    static std::string DefaultSaveDir();

    /// A regular file stands under that name.
    static bool Exists(const std::string& path);
    /// Reads at most `limit` bytes of the file and tells missing, unreadable
    /// and too large apart. Never blocks on a pipe or device in the file's place.
    static FileRead Read(const std::string& path, size_t limit);
    /// The whole file, or nothing (with the reason) when it is missing, unreadable
    /// or larger than `limit`.
    static std::optional<std::vector<uint8_t>> ReadAll(const std::string& path,
                                                       std::string* error = nullptr,
                                                       size_t limit = kDefaultReadLimit);
    /// The one place every save goes through (see the top of this file).
    static bool WriteAtomic(const std::string& path, std::span<const uint8_t> bytes,
                            std::string* error = nullptr);
    /// `path` + "." + number: the number-th newest earlier version of the file.
    static std::string BackupPath(const std::string& path, int number);
    /// Keeps `previous` (the last good version of the file) as `path`.1, after
    /// moving `path`.1 .. `path`.(copies - 1) one number up (the oldest goes).
    /// Each step is atomic, so an interruption never leaves a torn copy. False,
    /// with the reason, when the copy could not be written.
    static bool KeepPrevious(const std::string& path, std::span<const uint8_t> previous, int copies,
                             std::string* error = nullptr);
    /// Moves a damaged file to `path`.bad.N, N one more than any such copy
    /// already there, so no earlier copy is ever overwritten; then removes the
    /// oldest copies beyond the newest `copies`. The new copy's path, or empty
    /// (with the reason) when the file could not be moved.
    static std::string KeepDamaged(const std::string& path, int copies,
                                   std::string* error = nullptr);
    /// The numbers N of the damaged copies `path`.bad.N there are, in ascending order.
    static std::vector<int> DamagedCopies(const std::string& path);
    /// Removes a file; true when it is gone afterwards.
    static bool Remove(const std::string& path);

    // --- a save folder that is a copy of lasting storage elsewhere -----------
    // In a browser the save folder lives in memory and is copied back to the
    // browser's own storage after each save; that copy can still be refused
    // (private browsing, a full quota) after the save itself went through.

    /// The layer that copies the folder back tells how its last copy went.
    static void ReportLastingCopy(bool kept, const std::string& why);
    /// The last copy back to lasting storage failed (never, where there is none).
    static bool LastingCopyFailed();
    /// Called on each report of ReportLastingCopy.
    static void SetLastingCopyListener(void (*listener)(bool kept, const std::string& why));

    /// Called with the path after each file WriteAtomic replaced, KeepAside moved and
    /// Remove took away (a browser copies the save folder back to its own storage then).
    static void SetChangeHook(void (*hook)(const std::string& path));

    /// The temporary name WriteAtomic uses for `path` has this form: `path` +
    /// ".tmp." + six letters or digits.
    static bool IsTemporaryName(const std::string& name);

    /// A write past the process's file-size limit (RLIMIT_FSIZE) fails with
    /// "File too large" like a full disk, instead of ending the process on SIGXFSZ.
    static void IgnoreFileSizeSignal();

    /// Test hook: the next WriteAtomic (of `path` only, when given) stops after `bytes`
    /// bytes as if the disk had failed.
    static void FailNextWriteAfter(size_t bytes, const std::string& path = {});
};

}  // namespace zx
