/*
 * Turns finished runs into files in the save folder and finds them again. Keep picks a slot from
 * the games count inside the record's own profile, then weighs the hoard against the kept best.
 * Find ranks the slots by that same count, so age is read from the records themselves and no index
 * is needed. A file that Load refuses counts as absent for both.
 */
#include "replay/ReplayShelf.h"

#include "platform/Log.h"
#include "platform/Storage.h"
#include "profile/ProfileManager.h"

std::string ReplayShelf::LastFile(int slot) {
    return "last-" + std::to_string(slot) + ".zxr";
}

int64_t ReplayShelf::GamesBefore(const RunRecord& record) {
    ProfileManager::Data data;
    ProfileManager::ReadData(record.start.profile, data, nullptr);
    return data.stats.gamesPlayed;
}

std::optional<RunRecord> ReplayShelf::Load(const std::string& path, std::string* error) {
    const zx::FileRead file = zx::Storage::Read(path, RunRecord::kMaxBytes + 1);
    if (!file.read()) {
        if (error != nullptr) {
            *error =
                file.status == zx::FileRead::Status::Missing ? "there is no such file" : file.error;
        }
        return std::nullopt;
    }
    return RunRecord::Read(file.bytes, error);
}

bool ReplayShelf::Keep(const RunRecord& record) {
    const std::string& dir = zx::Storage::SaveDir();
    if (dir.empty()) {
        return false;
    }
    const std::vector<uint8_t> bytes = record.Write();
    bool kept = true;
    std::string error;
    // With 7 games played before the run, 7 % 5 + 1 gives slot 3; the run after 12 games lands
    // there again and replaces it.
    const int slot = static_cast<int>(GamesBefore(record) % kLastKept) + 1;
    if (!zx::Storage::WriteAtomic(dir + LastFile(slot), bytes, &error)) {
        zx::Log::Line("WARNING: the run's record was not kept: " + error);
        kept = false;
    }
    const std::optional<RunRecord> best = Load(dir + kBestFile, nullptr);
    // An equal hoard leaves the older best in place. A best that Read refuses, such as one made by
    // another game version, is replaced whatever its hoard was.
    if (!best || record.outcome.hoard > best->outcome.hoard) {
        if (!zx::Storage::WriteAtomic(dir + kBestFile, bytes, &error)) {
            zx::Log::Line("WARNING: the best run's record was not kept: " + error);
            kept = false;
        }
    }
    return kept;
}

std::string ReplayShelf::Find(Which which) {
    const std::string& dir = zx::Storage::SaveDir();
    if (dir.empty()) {
        return {};
    }
    if (which == Which::Best) {
        return Load(dir + kBestFile, nullptr) ? dir + kBestFile : std::string();
    }
    std::string newest;
    // Starting below zero lets a record with 0 games before it be chosen.
    int64_t most = -1;
    for (int slot = 1; slot <= kLastKept; ++slot) {
        const std::string path = dir + LastFile(slot);
        if (const std::optional<RunRecord> r = Load(path, nullptr)) {
            const int64_t games = GamesBefore(*r);
            if (games > most) {
                most = games;
                newest = path;
            }
        }
    }
    return newest;
}
