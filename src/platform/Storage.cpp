#include "platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zx {
namespace {

std::string& SaveDirRef() {
    static std::string dir;
    return dir;
}

std::optional<size_t>& InjectedFailure() {
    static std::optional<size_t> failAfter;
    return failAfter;
}

void (*gChangeHook)(const std::string&) = nullptr;

void Changed(const std::string& path) {
    if (gChangeHook != nullptr) {
        gChangeHook(path);
    }
}

std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

bool Storage::SetSaveDir(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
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
    std::string out(path);
    SDL_free(path);
    return out;
}

bool Storage::Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> Storage::ReadAll(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!Exists(path) || !in) {
        if (error) {
            *error = "Could not find file \"" + path + "\"";
        }
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) {
            *error = "Could not read file \"" + path + "\"";
        }
        return std::nullopt;
    }
    return bytes;
}

bool Storage::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                          std::string* error) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) {
            *error = ErrnoText("cannot create", temp);
        }
        return false;
    }
    size_t limit = bytes.size();
    bool injected = false;
    if (InjectedFailure()) {
        limit = std::min(limit, *InjectedFailure());
        injected = true;
        InjectedFailure().reset();
    }
    size_t written = 0;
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
    bool ok = written == bytes.size() && !injected;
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
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) {
            *error = ErrnoText("cannot replace", path);
        }
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable, so a power cut right after a save does
    // not bring the previous file back.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Changed(path);
    return true;
}

bool Storage::Remove(const std::string& path) {
    const bool removed = ::unlink(path.c_str()) == 0;
    if (removed) {
        Changed(path);
    }
    return !Exists(path);
}

void Storage::SetChangeHook(void (*hook)(const std::string& path)) {
    gChangeHook = hook;
}

void Storage::FailNextWriteAfter(size_t bytes) {
    InjectedFailure() = bytes;
}

}  // namespace zx
