// The real program as a player starts it, each figure beside the floor program
// (bench/floor/show_picture.cpp: SDL alone reading and showing one full-screen picture, the
// game's own first frame) measured in the same run, so the ratio holds on a busy machine:
// - exec to the first presented frame in a window (1125x2436; a virtual display when there is
//   none), timed from fork to the frame log's first line, which the program writes once that
//   frame is presented; the floor to its own present; several runs each, taken in turns;
//   budget: the median at most 1.25 times the floor's;
// - the same headless, the frame drawn by the software renderer off screen, beside the floor
//   drawing its picture into memory; the same budget;
// - peak memory (maximum resident set) of a window session through every screen
//   (bench/every_screen_window.script), with the GPU renderer and with the software one, beside
//   the floor's in the same window; and of the headless scripted session with a screenshot of
//   each screen (bench/every_screen.script); budget 150 MiB each.
// The program is the casebook built beside this benchmark (build/<preset>/app/casebook).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/ProgramRuns.h"
#include "engine/core/UsableCores.h"

namespace {

namespace fs = std::filesystem;
using bench::Finished;

constexpr int kStartRuns = 9;
constexpr double kStartRatioBudget = 1.25;
constexpr double kPeakBudgetMiB = 150;
constexpr const char* kCanvasWidth = "1125";
constexpr const char* kCanvasHeight = "2436";

fs::path besideThisProgram(const std::string& name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

fs::path benchFile(const std::string& name) {
    return fs::path(CASEBOOK_CONTENT_DIR).parent_path() / "bench" / name;
}

// A data folder whose settings open the window at the canvas's own size with `renderer`.
void writeSettings(const fs::path& folder, const std::string& renderer) {
    std::ofstream(folder / "settings.txt") << "window_scale = 1\nrenderer = " << renderer << "\n";
}

struct Figures {
    std::vector<double> ms;
    double median() const { return ms[ms.size() / 2]; }
};

std::string spread(Figures& f) {
    std::sort(f.ms.begin(), f.ms.end());
    char text[96];
    std::snprintf(text, sizeof text, "min %.1f, median %.1f, max %.1f ms", f.ms.front(), f.median(),
                  f.ms.back());
    return text;
}

class Bench {
  public:
    Bench(fs::path program, fs::path floor, fs::path picture)
        : program_(std::move(program)), floor_(std::move(floor)), picture_(std::move(picture)) {}

    bool startInWindow();
    bool startHeadless();
    bool windowSession(const std::string& renderer);
    bool headlessSession();

  private:
    bool compareStart(const char* figure, const std::vector<std::string>& gameArgs,
                      const std::string& floorArg);
    // The game's time to its first presented frame, or nothing when it failed.
    std::optional<double> gameStart(const std::vector<std::string>& extra,
                                    const std::string& renderer) const;
    std::optional<double> floorStart(const std::string& how) const;

    fs::path program_;
    fs::path floor_;
    fs::path picture_;
};

std::optional<double> Bench::gameStart(const std::vector<std::string>& extra,
                                       const std::string& renderer) const {
    bench::TempFolder data;
    writeSettings(data.path(), renderer);
    std::vector<std::string> arguments{"--data-dir", data.path().string(), "--frames",
                                       "1",          "--frame-log",        "/dev/fd/3"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const Finished run = bench::runProgram(program_, arguments, data.path(), 3);
    if (!run.ok || !run.firstLineMs)
        return std::nullopt;
    return run.firstLineMs;
}

std::optional<double> Bench::floorStart(const std::string& how) const {
    bench::TempFolder folder;
    std::vector<std::string> arguments{picture_.string(), kCanvasWidth, kCanvasHeight};
    if (!how.empty())
        arguments.push_back(how);
    const Finished run = bench::runProgram(floor_, arguments, folder.path(), 1);
    if (!run.ok || !run.firstLineMs)
        return std::nullopt;
    return run.firstLineMs;
}

bool Bench::startInWindow() {
    return compareStart("exec to the first presented frame in a window", {}, "");
}

bool Bench::startHeadless() {
    return compareStart("exec to the first drawn frame headless", {"--headless"}, "--headless");
}

// Times the game's and the floor program's starts in turns, so both meet the same load.
bool Bench::compareStart(const char* figure, const std::vector<std::string>& gameArgs,
                         const std::string& floorArg) {
    Figures game, floor;
    for (int run = 0; run < kStartRuns; ++run) {
        const std::optional<double> g = gameStart(gameArgs, "auto");
        const std::optional<double> f = floorStart(floorArg);
        if (!g || !f) {
            std::printf("%s: %s failed\n", figure, g ? "the floor program" : "the program");
            return false;
        }
        game.ms.push_back(*g);
        floor.ms.push_back(*f);
    }
    const std::string gameSpread = spread(game);
    const double ratio = game.median() / floor.median();
    const bool within = ratio <= kStartRatioBudget;
    std::printf("%s (%d runs): %s; floor program %s; ratio of medians %.2f (budget: %.2f)%s\n",
                figure, kStartRuns, gameSpread.c_str(), spread(floor).c_str(), ratio,
                kStartRatioBudget, within ? "" : "  OVER");
    return within;
}

bool Bench::windowSession(const std::string& renderer) {
    bench::TempFolder data;
    writeSettings(data.path(), renderer);
    const fs::path script = benchFile("every_screen_window.script");
    const Finished game =
        bench::runProgram(program_,
                          {"--data-dir", data.path().string(), "--script", script.string(),
                           "--window", "--frame-log", (data.path() / "frames.txt").string()},
                          data.path());
    bench::TempFolder folder;
    std::vector<std::string> floorArguments{picture_.string(), kCanvasWidth, kCanvasHeight};
    if (renderer == "software")
        floorArguments.push_back("--software");
    const Finished floor = bench::runProgram(floor_, floorArguments, folder.path());
    if (!game.ok || !floor.ok) {
        std::printf("peak memory of a window session, %s renderer: %s failed (run %s)\n",
                    renderer.c_str(), game.ok ? "the floor program" : "the script", script.c_str());
        return false;
    }
    const bool within = game.peakMiB <= kPeakBudgetMiB;
    std::printf(
        "peak memory, window session through every screen, %s renderer: %.1f MiB resident "
        "(budget: %.0f MiB), %.1f s; floor program %.1f MiB%s\n",
        renderer.c_str(), game.peakMiB, kPeakBudgetMiB, game.ms / 1000, floor.peakMiB,
        within ? "" : "  OVER");
    return within;
}

bool Bench::headlessSession() {
    bench::TempFolder data;
    const fs::path script = benchFile("every_screen.script");
    const Finished finished = bench::runProgram(
        program_, {"--data-dir", data.path().string(), "--script", script.string()}, data.path());
    if (!finished.ok) {
        std::printf("scripted session through every screen: the script failed (run %s)\n",
                    script.c_str());
        return false;
    }
    const bool within = finished.peakMiB <= kPeakBudgetMiB;
    std::printf(
        "peak memory, headless scripted session through every screen with screenshots: %.1f MiB "
        "resident (budget: %.0f MiB), %.1f s%s\n",
        finished.peakMiB, kPeakBudgetMiB, finished.ms / 1000, within ? "" : "  OVER");
    return within;
}

// The floor shows the game's own first frame, as the game draws it.
std::optional<fs::path> firstFrame(const fs::path& program, const fs::path& folder) {
    const fs::path picture = folder / "first_frame.png";
    const Finished made = bench::runProgram(program,
                                            {"--data-dir", (folder / "data").string(), "--headless",
                                             "--frames", "1", "--screenshot", picture.string()},
                                            folder);
    if (!made.ok)
        return std::nullopt;
    return picture;
}

}  // namespace

int main() {
    const fs::path program = besideThisProgram("app/casebook");
    const fs::path floor = besideThisProgram("floor_show_picture");
    if (!fs::exists(program) || !fs::exists(floor)) {
        std::printf("bench_program_run: %s or %s is not built\n", program.c_str(), floor.c_str());
        return 1;
    }
    std::printf("on %u cores\n", engine::usableCores());
    const bench::TempFolder work;
    const std::optional<fs::path> picture = firstFrame(program, work.path());
    if (!picture) {
        std::printf("bench_program_run: the game's first frame could not be drawn\n");
        return 1;
    }
    Bench bench(program, floor, *picture);
    const bool headless = bench.startHeadless() & bench.headlessSession();
    std::string why;
    const std::unique_ptr<bench::VirtualDisplay> display = bench::VirtualDisplay::ensure(why);
    if (!display) {
        std::printf("bench_program_run: no display for the window figures: %s\n", why.c_str());
        return 1;
    }
    const bool window =
        bench.startInWindow() & bench.windowSession("gpu") & bench.windowSession("software");
    return headless && window ? 0 : 1;
}
