#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Whole programs run by the benchmarks: the game and the floor program beside it.
namespace bench {

namespace fs = std::filesystem;

// A program's run: whether it exited 0, its time from fork to exit, its peak resident memory,
// and when it wrote the first line that does not start with '#' to the pipe it was given.
struct Finished {
    bool ok = false;
    double ms = 0;
    double peakMiB = 0;
    std::optional<double> firstLineMs;
};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "casebook-run-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

namespace detail {

inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Reads the pipe to its end, noting when the first line not starting with '#' came.
inline std::optional<double> firstLineOf(int pipe, std::chrono::steady_clock::time_point start) {
    constexpr int kGiveUpMs = 120000;
    std::optional<double> first;
    std::string line;
    bool lineStart = true, comment = false;
    char buffer[4096];
    pollfd wanted{pipe, POLLIN, 0};
    while (poll(&wanted, 1, kGiveUpMs) > 0) {
        const ssize_t got = read(pipe, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t i = 0; i < got && !first; ++i) {
            if (lineStart)
                comment = buffer[i] == '#';
            lineStart = buffer[i] == '\n';
            if (lineStart && !comment)
                first = msSince(start);
        }
    }
    return first;
}

}  // namespace detail

// Runs `program` with `arguments` in `folder`, its output thrown away. With a `reportFd`, the
// program's descriptor of that number (1 for its standard output) is a pipe read here.
inline Finished runProgram(const fs::path& program, const std::vector<std::string>& arguments,
                           const fs::path& folder, int reportFd = -1) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int report[2] = {-1, -1};
    if (reportFd >= 0 && pipe2(report, O_CLOEXEC) != 0)
        return {};
    std::fflush(stdout);  // the child must not print what this process has buffered
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0 || !freopen("/dev/null", "w", stdout) ||
            !freopen("/dev/null", "w", stderr))
            _exit(127);
        // The copy stays open across exec; the pipe's own ends close there.
        if (reportFd >= 0 &&
            (report[1] == reportFd ? fcntl(reportFd, F_SETFD, 0) : dup2(report[1], reportFd)) < 0)
            _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    Finished finished;
    if (reportFd >= 0) {
        close(report[1]);
        if (child > 0)
            finished.firstLineMs = detail::firstLineOf(report[0], start);
        close(report[0]);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return {};
    finished.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    finished.ms = detail::msSince(start);
    finished.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return finished;
}

// The display the window figures are measured on: the one DISPLAY names, or else a virtual
// one (Xvfb, large enough for the 1125x2436 window) started here and stopped with this.
class VirtualDisplay {
  public:
    static std::unique_ptr<VirtualDisplay> ensure(std::string& error) {
        const char* display = std::getenv("DISPLAY");
        if (display && *display)
            return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(0));
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            error = "no pipe for the virtual display";
            return nullptr;
        }
        std::fflush(stdout);
        const pid_t server = fork();
        if (server == 0) {
            const std::string fd = std::to_string(dup(ready[1]));  // not closed at exec
            if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
                _exit(127);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1200x2500x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::unique_ptr<VirtualDisplay> started(new VirtualDisplay(server));
        std::string number;
        char c = 0;
        pollfd wanted{ready[0], POLLIN, 0};
        while (poll(&wanted, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (server < 0 || number.empty()) {
            error = "no display, and Xvfb (Debian's xvfb) did not start one";
            return nullptr;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return started;
    }
    ~VirtualDisplay() {
        if (server_ <= 0)
            return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        unsetenv("DISPLAY");
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  private:
    explicit VirtualDisplay(pid_t server) : server_(server) {}
    pid_t server_;
};

}  // namespace bench
