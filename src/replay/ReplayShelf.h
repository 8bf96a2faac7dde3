#pragma once
// The runs kept in the save folder: the best one ("best.zxr", the highest hoard
// of the runs recorded so far) and the last five ("last-1.zxr" .. "last-5.zxr",
// one slot each in turn; the newest is the one with the most games played before
// it). Seven files at most, each at most RunRecord::kMaxBytes (a run's record is
// a few kilobytes); every write is the save folder's atomic one.

#include <optional>
#include <string>

#include "replay/RunRecord.h"

class ReplayShelf {
public:
    static constexpr int kLastKept = 5;
    static constexpr const char* kBestFile = "best.zxr";

    enum class Which { Best, Last };

    /// "last-1.zxr" .. "last-5.zxr" for slots 1 .. 5.
    static std::string LastFile(int slot);
    /// Keeps a finished run's record: in the slot its run number falls in, and as
    /// the best when its hoard beats the kept best's (or no best can be read).
    /// False (and a warning) when a write failed.
    static bool Keep(const RunRecord& record);
    /// The save-folder path of the kept record, or empty when none can be played.
    static std::string Find(Which which);
    /// Reads a record file, bounded by the largest record.
    static std::optional<RunRecord> Load(const std::string& path, std::string* error);
    /// The games the record's player had played before its run.
    static int64_t GamesBefore(const RunRecord& record);
};
