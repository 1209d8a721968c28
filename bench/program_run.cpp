// The real program as a player starts it, beside its budgets:
// - exec to the first drawn frame: `casebook --headless --frames 1` on a fresh data folder,
//   timed from fork to exit (so it includes tearing down; an upper bound of the figure),
//   several runs, min / median / max; budget 150 ms;
// - peak memory (maximum resident set) of a scripted session through every screen with a
//   screenshot of each (bench/every_screen.script); budget 150 MB.
// The program is the casebook built beside this benchmark (build/<preset>/app/casebook).
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStartRuns = 9;
constexpr double kStartBudgetMs = 150;
constexpr double kPeakBudgetMb = 150;

struct Finished {
    bool ok = false;
    double ms = 0;
    double peakMb = 0;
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
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Runs the program with `arguments` in `folder`, its output thrown away.
Finished runProgram(const fs::path& program, const std::vector<std::string>& arguments,
                    const fs::path& folder) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);  // the child must not print what this process has buffered
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0 || !freopen("/dev/null", "w", stdout) ||
            !freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return {};
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(),
            static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6};  // ru_maxrss is in KiB
}

fs::path besideThisProgram(const std::string& name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

bool timeStart(const fs::path& program) {
    std::vector<double> ms;
    for (int run = 0; run < kStartRuns; ++run) {
        TempFolder data;
        const Finished finished =
            runProgram(program, {"--data-dir", data.path().string(), "--headless", "--frames", "1"},
                       data.path());
        if (!finished.ok) {
            std::printf("exec to first frame: the program failed\n");
            return false;
        }
        ms.push_back(finished.ms);
    }
    std::sort(ms.begin(), ms.end());
    const bool within = ms.back() <= kStartBudgetMs;
    std::printf(
        "exec to first frame (casebook --headless --frames 1, %d runs, to exit): min %.1f ms, "
        "median %.1f ms, max %.1f ms (budget: %.0f ms)%s\n",
        kStartRuns, ms.front(), ms[ms.size() / 2], ms.back(), kStartBudgetMs,
        within ? "" : "  OVER");
    return within;
}

bool measureSession(const fs::path& program) {
    TempFolder data;
    const fs::path script =
        fs::path(CASEBOOK_CONTENT_DIR).parent_path() / "bench" / "every_screen.script";
    const Finished finished = runProgram(
        program, {"--data-dir", data.path().string(), "--script", script.string()}, data.path());
    if (!finished.ok) {
        std::printf("scripted session through every screen: the script failed (run %s)\n",
                    script.c_str());
        return false;
    }
    const bool within = finished.peakMb <= kPeakBudgetMb;
    std::printf(
        "peak memory, scripted session through every screen with screenshots: %.1f MB resident "
        "(budget: %.0f MB), %.1f s%s\n",
        finished.peakMb, kPeakBudgetMb, finished.ms / 1000, within ? "" : "  OVER");
    return within;
}

}  // namespace

int main() {
    const fs::path program = besideThisProgram("app/casebook");
    if (!fs::exists(program)) {
        std::printf("bench_program_run: %s is not built\n", program.c_str());
        return 1;
    }
    const bool started = timeStart(program);
    const bool session = measureSession(program);
    return started && session ? 0 : 1;
}
