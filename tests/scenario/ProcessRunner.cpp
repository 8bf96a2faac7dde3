/*
 * Starts child processes with fork and exec and hands back what they printed and how they ended. A
 * launch first builds the argument and environment arrays, then forks; the child redirects both
 * output streams, runs the caller's hook and becomes the program. RunProcess drains a pipe to its
 * end before it reaps the child, while StartProcess writes to a file and leaves the reaping to its
 * caller, usually through WaitProcess. ShootGame builds on RunGameIn, which builds on RunProcess.
 */
#include "scenario/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestSupport.h"

extern char** environ;

namespace zxtest {

namespace {

// Inherited entries named in `unset` or `set` are dropped before the `set` pairs are appended, so
// no old value competes with a new one. A name in both lists ends up set.
std::vector<std::string> ChildEnvironment(const ChildEnv& env) {
    std::vector<std::string> out;
    // Matches the whole name: "HOME" fits "HOME=/x" but not "HOMEPAGE=1". The size test keeps the
    // look at the '=' in range.
    auto named = [](const std::string& entry, const std::string& name) {
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
               entry[name.size()] == '=';
    };
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const std::string& name : env.unset) {
            drop = drop || named(entry, name);
        }
        for (const auto& [name, value] : env.set) {
            drop = drop || named(entry, name);
        }
        if (!drop) {
            out.push_back(entry);
        }
    }
    for (const auto& [name, value] : env.set) {
        out.push_back(name + "=" + value);
    }
    return out;
}

// The pointers lead into the strings' own buffers, so `strings` must stay alive and unchanged
// until exec. The closing null marks the end of the array for exec.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) {
        p.push_back(s.data());
    }
    p.push_back(nullptr);
    return p;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ChildEnv& env) {
    ProcessResult result;
    if (argv.empty()) {
        return result;
    }
    // Everything the child needs is made before the fork.
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = ChildEnvironment(env);
    std::vector<char*> cargs = Pointers(args);
    std::vector<char*> cenv = Pointers(environment);
    const std::string cannot = "cannot run " + argv[0] + ": ";

    int out[2];
    // Close-on-exec drops both pipe ends when the program starts. The copies made by dup2 don't
    // carry the flag, so they stay open as its output and error.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        result.output = "cannot make a pipe: " + std::string(std::strerror(errno));
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        // Runs after the redirection, so anything the hook writes to those streams lands in
        // `output`.
        if (env.inChild) {
            env.inChild();
        }
        ::execvpe(cargs[0], cargs.data(), cenv.data());
        // Reached only when exec failed. The reason is taken before write can change errno, and
        // the text reaches the parent through the pipe.
        const char* why = std::strerror(errno);
        [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, cannot.data(), cannot.size());
        n = ::write(STDERR_FILENO, why, std::strlen(why));
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        result.output = "cannot fork: " + std::string(std::strerror(errno));
        return result;
    }
    std::array<char, 4096> buffer;
    // Reads to the end before waiting: a child that filled the pipe would block, and waitpid would
    // never return. The end comes only once every copy of the write end is closed, which is why
    // the parent closed its own.
    while (true) {
        const ssize_t n = ::read(out[0], buffer.data(), buffer.size());
        if (n > 0) {
            result.output.append(buffer.data(), static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(out[0]);
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0) {
        if (errno != EINTR) {
            return result;
        }
    }
    // An exit with 2 gives 2; a death by signal gives -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

int StartProcess(const std::vector<std::string>& argv, const std::string& log,
                 const ChildEnv& env) {
    if (argv.empty()) {
        return -1;
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = ChildEnvironment(env);
    std::vector<char*> cargs = Pointers(args);
    std::vector<char*> cenv = Pointers(environment);
    // Truncating removes the text of an earlier run, and a file can be read while the child is
    // still writing.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        if (env.inChild) {
            env.inChild();
        }
        ::execvpe(cargs[0], cargs.data(), cenv.data());
        ::_exit(127);
    }
    ::close(out);
    // A failed fork gives -1 here too. A failed exec shows only later, as exit status 127.
    return pid;
}

int WaitProcess(int pid, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    int raw = 0;
    while (true) {
        // WNOHANG returns 0 while the child runs. Asking before the clock is checked means that
        // even a wait of 0 seconds collects a child that has already ended.
        const pid_t done = ::waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        if (done < 0 && errno != EINTR) {
            return -1;
        }
        // SIGKILL can't be caught, so the blocking wait that follows ends soon and leaves no
        // zombie.
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ProcessResult RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {ZX_TEST_ZANTORIX};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv);
}

ProcessResult RunGameIn(const TempDir& dir, const std::vector<std::string>& args, ChildEnv env) {
    env.set.emplace_back("XDG_CACHE_HOME", dir.file("cache"));
    env.set.emplace_back("XDG_CONFIG_HOME", dir.file("config"));
    env.set.emplace_back("XDG_DATA_HOME", dir.file("data"));
    std::vector<std::string> argv = {ZX_TEST_ZANTORIX, "--save-dir", dir.file("save")};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, env);
}

// Both signs are needed, so a status 2 with other output still counts as a failure.
bool NoGlContext(const ProcessResult& r) {
    return r.status == 2 && r.output.find("OpenGL ES") != std::string::npos;
}

Screenshot ShootGame(const TempDir& dir, const std::vector<std::string>& args,
                     const std::string& png, ChildEnv env) {
    Screenshot shot;
    shot.run = RunGameIn(dir, args, std::move(env));
    shot.noGl = NoGlContext(shot.run);
    if (!shot.noGl && shot.run.status == 0) {
        shot.loaded = zx::Image::Load(png, shot.image, &shot.error);
    } else {
        shot.error = "the game did not end well (status " + std::to_string(shot.run.status) + ")";
    }
    return shot;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace zxtest
