/*
 * Reads files up to a byte limit, replaces them through a temporary file and a rename, and keeps
 * earlier and damaged versions beside them. KeepPrevious shifts the numbered copies and then saves
 * through WriteAtomic; KeepDamaged renames the file and thins out old copies through Remove.
 * Callers pass whole paths; the stored save folder serves to decide whether a vanished folder may
 * be made again, so SetSaveDir has to succeed first for that. The folder, the two callbacks, the
 * lasting copy flag and the injected failure are process-wide state without a lock.
 */
#include "platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>

#include "platform/Log.h"

namespace zx {
namespace {

// Either empty or ending in "/", as SetSaveDir is the one writer. The prefix test in
// RemakeRemovedSaveFolder needs that slash: "/a/save/" does not match "/a/save2/".
std::string& SaveDirRef() {
    static std::string dir;
    return dir;
}

// Empty means no failure is waiting; 0 is a real value and fails the write before its first byte.
std::optional<size_t>& InjectedFailure() {
    static std::optional<size_t> failAfter;
    return failAfter;
}

std::string& InjectedPath() {
    static std::string path;
    return path;
}

void (*gChangeHook)(const std::string&) = nullptr;
void (*gLastingListener)(bool, const std::string&) = nullptr;
bool gLastingCopyFailed = false;

void Changed(const std::string& path) {
    if (gChangeHook != nullptr) {
        gChangeHook(path);
    }
}

// Reads errno, so it has to run before a close or unlink that could change it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Shared by the code that forms these names and the code that recognises them, so both change
// together.
constexpr const char* kTemporaryInfix = ".tmp.";
constexpr const char* kDamagedInfix = ".bad.";
constexpr size_t kTemporaryLetters = 6;

// The names of temporary files come from their own generator, seeded from the
// system: the game's shared generator is never touched, so a seeded session
// repeats whatever it saves.
std::string RandomLetters() {
    static constexpr char kAlphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mutex mutex;
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid()),
                           static_cast<unsigned>(std::time(nullptr))};
        return std::mt19937_64(seed);
    }();
    // Guards the generator, whose state changes with each letter drawn.
    std::lock_guard<std::mutex> lock(mutex);
    // The bounds are inclusive and sizeof counts the closing zero: 62 characters give size 63 and
    // a last index of 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
    std::string out(kTemporaryLetters, 'x');
    for (char& c : out) {
        c = kAlphabet[pick(generator)];
    }
    return out;
}

// Creates a new file beside `path` under a fresh name. O_EXCL refuses any name
// that exists, a symbolic link included, so nothing is ever written through a
// link; O_NOFOLLOW says the same once more.
int CreateTemporary(const std::string& path, std::string& temp, std::string* error) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = path + kTemporaryInfix + RandomLetters();
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        // Only a name clash is worth another try; a missing folder or a full disk would fail the
        // same way with new letters.
        if (errno != EEXIST) {
            break;
        }
    }
    if (error) {
        *error = ErrnoText("cannot create a temporary file beside", path);
    }
    return -1;
}

// Keeps the trailing slash: "saves/a.dat" gives "saves/". Without a slash, npos + 1 wraps to 0 and
// the result is empty, which callers that open the folder replace by ".".
std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
}

// A save into the save folder (or a folder inside it) that finds the folder
// gone makes it again: everything won since it went would be lost otherwise.
bool RemakeRemovedSaveFolder(const std::string& path) {
    const std::string& saveDir = SaveDirRef();
    const std::string folder = FolderOf(path);
    // An empty save folder would be a prefix of every path, so it is ruled out first.
    if (saveDir.empty() || !folder.starts_with(saveDir)) {
        return false;
    }
    std::error_code ec;
    // The folder still stands, so the write failed for another reason and a retry would not help.
    if (std::filesystem::is_directory(folder, ec)) {
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        return false;
    }
    Log::Line("WARNING: the save folder " + folder +
              " was removed while the game ran; it is made again for this save");
    return true;
}

// Makes a rename durable, so a power cut right after it does not bring the
// previous file back.
void SyncFolderOf(const std::string& path) {
    const std::string folder = FolderOf(path);
    // A failure here is passed over, since the rename has already taken place.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Removes what interrupted saves left in the folder: only names of the
// temporary form, and only files and links (a link is removed, never followed).
void RemoveLeftoverTemporaries(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that cannot be opened sets `ec` and gives an empty range, so nothing is removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!Storage::IsTemporaryName(name)) {
            continue;
        }
        struct stat st;
        // lstat describes the link itself, not its target. A folder with such a name is left
        // alone.
        if (::lstat(entry.path().c_str(), &st) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
            ::unlink(entry.path().c_str());
        }
    }
}

}  // namespace

// The new folder is stored only after it passed each check, so a failure keeps the earlier one in
// use.
bool Storage::SetSaveDir(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Also catches a plain file standing under the folder's name.
    if (ec || !fs::is_directory(dir)) {
        if (error) {
            *error = "cannot create the save folder " + dir + ": " +
                     (ec ? ec.message() : std::string("not a folder"));
        }
        return false;
    }
    if (access(dir.c_str(), W_OK) != 0) {
        if (error) {
            *error = ErrnoText("cannot write into the save folder", dir);
        }
        return false;
    }
    std::string normalized = dir;
    if (normalized.empty() || normalized.back() != '/') {
        normalized += '/';
    }
    SaveDirRef() = normalized;
    RemoveLeftoverTemporaries(normalized);
    return true;
}

const std::string& Storage::SaveDir() {
    return SaveDirRef();
}

std::string Storage::DefaultSaveDir() {
    char* path = SDL_GetPrefPath("Tarnvale", "Zantorix");
    if (path == nullptr) {
        return {};
    }
    // Copied before the release, because SDL allocated the text and SDL_free has to give it back.
    std::string out(path);
    SDL_free(path);
    return out;
}

bool Storage::Exists(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a regular file counts, while a link to nothing or a folder
    // does not.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileRead Storage::Read(const std::string& path, size_t limit) {
    FileRead out;
    // Non-blocking, so a pipe planted under the name cannot hold the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means a part of the path is not a folder, so nothing can stand under the name:
        // missing, not unreadable.
        if (errno == ENOENT || errno == ENOTDIR) {
            out.status = FileRead::Status::Missing;
            out.error = "Could not find file \"" + path + "\"";
        } else {
            out.status = FileRead::Status::Unreadable;
            out.error = ErrnoText("cannot open", path);
        }
        return out;
    }
    struct stat st;
    // Asks about the opened file rather than the path, so the file checked is the one read even if
    // the name is replaced meanwhile. A folder can be opened for reading and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.status = FileRead::Status::Unreadable;
        out.error = path + " is not a file";
        ::close(fd);
        return out;
    }
    const uint64_t size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    out.tooLarge = size > limit;
    // One byte past the limit shows a file that grew or whose size was wrong.
    const size_t want = limit < SIZE_MAX ? limit + 1 : limit;
    // The spare byte lets the loop meet the end without growing the buffer. For 100 bytes and a
    // limit of 1000 it holds 101: one read takes 100, the next returns 0.
    out.bytes.resize(static_cast<size_t>(std::min<uint64_t>(size, limit)) + 1);
    size_t got = 0;
    while (got < want) {
        // Reached when the file holds more than its reported size; the buffer doubles, but never
        // past `want`.
        if (got == out.bytes.size()) {
            out.bytes.resize(std::min(want, out.bytes.size() * 2));
        }
        ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
        if (n < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR) {
                continue;
            }
            out.status = FileRead::Status::Unreadable;
            out.error = ErrnoText("cannot read", path);
            // Drops what was read so far, so a failed read does not hand out part of a file.
            out.bytes.clear();
            out.tooLarge = false;
            ::close(fd);
            return out;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // With a limit of 1000, reading 1001 bytes proves the file is too large, and the extra byte is
    // cut off again.
    if (got > limit) {
        out.tooLarge = true;
        got = limit;
    }
    out.bytes.resize(got);
    // A file over the limit still has status Read, so callers must check tooLarge as well, as
    // ReadAll does.
    out.status = FileRead::Status::Read;
    if (out.tooLarge) {
        out.error = path + " holds more than the " + std::to_string(limit) +
                    " bytes it can have (" + std::to_string(size) + " bytes)";
    }
    return out;
}

std::optional<std::vector<uint8_t>> Storage::ReadAll(const std::string& path, std::string* error,
                                                     size_t limit) {
    FileRead file = Read(path, limit);
    if (!file.read() || file.tooLarge) {
        if (error) {
            *error = file.error;
        }
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself; without std::move the whole file would
    // be copied.
    return std::move(file.bytes);
}

bool Storage::WriteAtomic(const std::string& path, std::span<const uint8_t> bytes,
                          std::string* error) {
    std::string temp;
    int fd = CreateTemporary(path, temp, error);
    // One retry, and only when the save folder had vanished and was made again; ENOENT for a
    // folder elsewhere stays an error.
    if (fd < 0 && errno == ENOENT && RemakeRemovedSaveFolder(path)) {
        fd = CreateTemporary(path, temp, error);
    }
    if (fd < 0) {
        return false;
    }
    size_t limit = bytes.size();
    bool injected = false;
    // A failure armed for another path stays armed; a matching one is used up here, so the write
    // after it goes through.
    if (InjectedFailure() && (InjectedPath().empty() || InjectedPath() == path)) {
        limit = std::min(limit, *InjectedFailure());
        injected = true;
        InjectedFailure().reset();
    }
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (written < limit) {
        ssize_t n = ::write(fd, bytes.data() + written, limit - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        written += static_cast<size_t>(n);
    }
    // An injected failure counts even when all bytes fitted: armed at 100, a 40 byte save is
    // written whole and still fails.
    bool ok = written == bytes.size() && !injected;
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on a file without its contents.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
    }
    if (!ok && error) {
        *error =
            injected ? "write of " + temp + " failed (injected)" : ErrnoText("cannot write", temp);
    }
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Until this call the old file stands untouched under its name; the rename swaps it in one
    // step, which needs both names on the same file system, hence the shared folder.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) {
            *error = ErrnoText("cannot replace", path);
        }
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    // Told last, so the hook finds the finished file in place.
    Changed(path);
    return true;
}

std::string Storage::BackupPath(const std::string& path, int number) {
    return path + "." + std::to_string(number);
}

bool Storage::KeepPrevious(const std::string& path, std::span<const uint8_t> previous, int copies,
                           std::string* error) {
    // Only the run of copies from 1 up to the first gap moves; past the last
    // number the oldest goes.
    int firstGap = 1;
    struct stat st;
    // With copies = 3 and .1 and .2 present this stops at 3: .2 becomes .3, .1 becomes .2, and .1
    // is written anew. If .2 is missing it stops at 2, and .3 stays as it is.
    while (firstGap < copies && ::lstat(BackupPath(path, firstGap).c_str(), &st) == 0) {
        ++firstGap;
    }
    // Goes from the highest number down, as the other way round each move would overwrite the next
    // copy.
    for (int n = firstGap - 1; n >= 1; --n) {
        const std::string from = BackupPath(path, n);
        const std::string to = BackupPath(path, n + 1);
        if (::rename(from.c_str(), to.c_str()) == 0) {
            // A copy that vanished since the count gives ENOENT and is skipped; other errors stop
            // before .1 is overwritten.
            Changed(to);
        } else if (errno != ENOENT) {
            if (error) {
                *error = ErrnoText("cannot move " + from + " to", to);
            }
            return false;
        }
    }
    return WriteAtomic(BackupPath(path, 1), previous, error);
}

std::vector<int> Storage::DamagedCopies(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path).filename().string() + kDamagedInfix;
    std::vector<int> numbers;
    std::error_code ec;
    const std::string folder = FolderOf(path);
    for (const fs::directory_entry& entry :
         fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Needs one to nine digits after the prefix, as 999999999 still fits an int and std::stoi
        // cannot overflow.
        if (!name.starts_with(prefix) || name.size() == prefix.size() ||
            name.size() > prefix.size() + 9) {
            continue;
        }
        const std::string digits = name.substr(prefix.size());
        // A leading zero is refused because the number could not be turned back into the same
        // name: "01" would become "1".
        if (std::all_of(digits.begin(), digits.end(),
                        [](char c) { return c >= '0' && c <= '9'; }) &&
            digits[0] != '0') {
            numbers.push_back(std::stoi(digits));
        }
    }
    // Folder entries come in no set order, and KeepDamaged takes the last number as the highest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string Storage::KeepDamaged(const std::string& path, int copies, std::string* error) {
    std::vector<int> numbers = DamagedCopies(path);
    // Counts on from the highest number and does not fill gaps: after 2 and 5 comes 6, so higher
    // always means newer.
    const int next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string aside = path + kDamagedInfix + std::to_string(next);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        if (error) {
            *error = ErrnoText("cannot move " + path + " to", aside);
        }
        return {};
    }
    SyncFolderOf(aside);
    // Both names are reported, as one file went away and another appeared.
    Changed(path);
    Changed(aside);
    numbers.push_back(next);
    // Removes from the oldest end. With copies = 3 and numbers 2, 4, 5, 6 only 2 goes. A count
    // below 1 is taken as 1, so the copy just made stays.
    for (size_t i = 0; i + static_cast<size_t>(std::max(copies, 1)) < numbers.size(); ++i) {
        Remove(path + kDamagedInfix + std::to_string(numbers[i]));
    }
    return aside;
}

// A file that was not there also gives true, but the change hook is not called for it.
bool Storage::Remove(const std::string& path) {
    const bool removed = ::unlink(path.c_str()) == 0;
    if (removed) {
        Changed(path);
    }
    return !Exists(path);
}

void Storage::ReportLastingCopy(bool kept, const std::string& why) {
    // Set before the listener runs, so LastingCopyFailed already gives the new answer inside it.
    gLastingCopyFailed = !kept;
    if (gLastingListener != nullptr) {
        gLastingListener(kept, why);
    }
}

bool Storage::LastingCopyFailed() {
    return gLastingCopyFailed;
}

// Replaces the previous listener, and null turns it off; a report made earlier is not repeated to
// the new one.
void Storage::SetLastingCopyListener(void (*listener)(bool kept, const std::string& why)) {
    gLastingListener = listener;
}

void Storage::SetChangeHook(void (*hook)(const std::string& path)) {
    gChangeHook = hook;
}

bool Storage::IsTemporaryName(const std::string& name) {
    const size_t infix = std::char_traits<char>::length(kTemporaryInfix);
    // Asks for at least one character before the infix, which also keeps the subtractions below
    // from wrapping under zero.
    if (name.size() <= infix + kTemporaryLetters) {
        return false;
    }
    // For "a.dat.tmp.Ab3xYz", 16 characters long, the letters start at 10 and the infix has to
    // stand at 5.
    const size_t letters = name.size() - kTemporaryLetters;
    if (name.compare(letters - infix, infix, kTemporaryInfix) != 0) {
        return false;
    }
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold.
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(letters), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// With the signal ignored, write returns an error, and WriteAtomic removes its temporary file and
// reports the failure.
void Storage::IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
    ::signal(SIGXFSZ, SIG_IGN);
#endif
}

// Arming again replaces the earlier setting. It waits until a matching save has created its
// temporary file.
void Storage::FailNextWriteAfter(size_t bytes, const std::string& path) {
    InjectedFailure() = bytes;
    InjectedPath() = path;
}

}  // namespace zx
