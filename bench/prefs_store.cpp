// Setter latency of the preferences store on a real file, beside a whole-file store that
// rewrites an XML file and fsyncs it on every save (the way simple preference stores work).
// Both hold the keys of a played game; each iteration writes one key and saves.
//
// The setter's tail (p50, p99, p99.9, max over 20,000 writes; budget: p99.9 <= 2 ms, its max
// printed beside the disk's own flush, measured first, which it cannot beat) is
// measured twice: as in play, writes in bursts of 200 (more than a stage clear writes) with
// 80 ms of quiet between, and back to back without a pause, where the game's connection
// starts the log over itself once it reaches its bound (that one setter waits for fsyncs).
//
// Two references without a budget show what the machine itself adds to that tail: the same
// writes committed on a log that is never checkpointed (no worker, no bound), and the disk's
// own flush (fdatasync of one 4 KiB page; the setter at the log's bound waits for two).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

class XmlFileStore {
  public:
    explicit XmlFileStore(fs::path file) : file_(std::move(file)) {}

    void setInt(const std::string& key, int value) {
        values_[key] =
            "<int name=\"" + escape(key) + "\" value=\"" + std::to_string(value) + "\"/>";
    }

    // The whole map goes to a new file, which is fsynced and then renamed over the old one.
    void save() const {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<map>\n";
        for (const auto& [key, element] : values_)
            xml += "  " + element + "\n";
        xml += "</map>\n";
        const std::string temporary = file_.string() + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return;
        const bool written =
            ::write(fd, xml.data(), xml.size()) == static_cast<ssize_t>(xml.size());
        ::fsync(fd);
        ::close(fd);
        if (written)
            fs::rename(temporary, file_);
    }

  private:
    static std::string escape(const std::string& text) {
        std::string out;
        for (char c : text) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                default:
                    out += c;
            }
        }
        return out;
    }

    fs::path file_;
    std::map<std::string, std::string> values_;
};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "casebook-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The keys of a game played through: every chapter, stage, note, proof, card, tool and slot.
std::vector<std::string> playedKeys() {
    std::vector<std::string> keys{"TICKETS",    "GAMECOIN",        "EXP",
                                  "LEVEL",      "NOWBAG",          "BACKGROUND",
                                  "GAMETIMING", "AskStoreRequest", "ChapterEnd"};
    const std::array<int, 4> rows{7, 8, 5, 7};
    for (int c = 1; c <= 4; ++c) {
        const std::string ch = std::to_string(c);
        keys.push_back("CHAPTERSTATUS" + ch);
        keys.push_back("STAGEID" + ch);
        for (int s = 1; s <= 4; ++s) {
            for (const char* base : {"STAGESTATUS", "FIRSTCLICKPLAY", "FIRSTPLAYSTATUS"}) {
                keys.push_back(base + ch + "_" + std::to_string(s));
            }
            keys.push_back("Level_" + ch + "_" + std::to_string(s) + "_Selection: A");
        }
        for (int n = 1; n <= rows[static_cast<std::size_t>(c - 1)]; ++n) {
            keys.push_back("NOTE" + ch + "-" + std::to_string(n));
            keys.push_back("PROOFSTATUS" + ch + "__" + std::to_string(n));
        }
    }
    for (int id = 0; id < 16; ++id)
        keys.push_back("NOTETIP" + std::to_string(id));
    for (int id = 0; id < 8; ++id)
        keys.push_back("GOLDENUNLOCK" + std::to_string(id));
    for (int id = 0; id < 6; ++id)
        keys.push_back("MEDALUNLOCK" + std::to_string(id));
    for (int id = 0; id < 4; ++id)
        keys.push_back("SPECIALUNLOCK" + std::to_string(id));
    for (int id = 0; id < 3; ++id) {
        for (const char* base : {"TOOLUNLOCK", "TOOLCOUNT", "TOOLBAG", "TOOLBAGSTATUS"}) {
            keys.push_back(base + std::to_string(id));
        }
    }
    return keys;
}

constexpr double kSetterBudgetUs = 2000;

struct Percentiles {
    double p50 = 0;
    double p99 = 0;
    double p999 = 0;
    double max = 0;
    std::size_t slowest = 0;  // which one took the max, counted from 1
};

Percentiles percentiles(std::vector<double> micros) {
    const std::size_t slowest =
        static_cast<std::size_t>(std::max_element(micros.begin(), micros.end()) - micros.begin());
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    return {at(0.50), at(0.99), at(0.999), micros.back(), slowest + 1};
}

// Filled by the store's run, read by the whole-file run that follows it.
Percentiles storeFigures;
// Filled by the disk's own flush, measured before the store.
Percentiles diskFlushFigures;
// Any setter run's p99.9 over its budget fails the benchmark.
bool setterOverBudget = false;

void printFigures(const char* what, const Percentiles& figures, const char* budget,
                  const char* verdict = "") {
    std::printf("%s: p50 %.1f us, p99 %.1f us, p99.9 %.1f us, max %.1f us (%s)%s\n", what,
                figures.p50, figures.p99, figures.p999, figures.max, budget, verdict);
}

// The slowest write's number shows whether it was one at the log's bound (about every
// 8,130th write back to back).
void printTail(const char* what, const Percentiles& figures) {
    const bool over = figures.p999 > kSetterBudgetUs;
    setterOverBudget = setterOverBudget || over;
    char flush[64];
    std::snprintf(flush, sizeof flush, "%.1f", diskFlushFigures.max);
    const std::string budget = "budget: p99.9 " +
                               std::to_string(static_cast<int>(kSetterBudgetUs)) +
                               " us; slowest: write " + std::to_string(figures.slowest) +
                               "; the disk's own fdatasync max " + flush + " us";
    printFigures(what, figures, budget.c_str(), over ? "  OVER" : "");
}

// Writes in bursts of `burst` with `quiet` between (0: back to back).
template <typename Write>
Percentiles timeWrites(benchmark::State& state, const std::vector<std::string>& keys, Write write,
                       std::size_t burst = 0,
                       std::chrono::milliseconds quiet = std::chrono::milliseconds(0)) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t i = 0;
    for (auto _ : state) {
        if (burst > 0 && i > 0 && i % burst == 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(quiet);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        write(keys[i % keys.size()], static_cast<int>(i));
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++i;
    }
    const Percentiles result = percentiles(std::move(micros));
    state.counters["p50_us"] = result.p50;
    state.counters["p99_us"] = result.p99;
    state.counters["p99.9_us"] = result.p999;
    state.counters["max_us"] = result.max;
    return result;
}

// The keys of a played game, each set once, then written as the game writes them: in bursts
// of state.range(0) with 80 ms of quiet between (0: back to back).
template <typename Set>
Percentiles timePlayedWrites(benchmark::State& state, Set set) {
    const std::vector<std::string> keys = playedKeys();
    for (const std::string& key : keys)
        set(key, 1);
    return timeWrites(state, keys, set, static_cast<std::size_t>(state.range(0)),
                      std::chrono::milliseconds(80));
}

// state.range(0): writes per burst (0: back to back).
void SqlitePrefsStore(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    TempFolder folder;
    auto db = engine::Database::open(folder.path() / "casebook.db");
    engine::PrefsStore store(*db);
    const auto burst = static_cast<std::size_t>(state.range(0));
    const Percentiles figures = timePlayedWrites(
        state, [&](const std::string& key, int value) { store.setInt(key, value); });
    printTail(burst > 0 ? "setter, 20,000 writes in bursts of 200 with 80 ms quiet"
                        : "setter, 20,000 writes back to back",
              figures);
    state.counters["budget_p999_us"] = kSetterBudgetUs;
    if (burst == 0)
        storeFigures = figures;
}

// The store's upsert on a connection of its own whose log is never checkpointed.
class UncheckpointedTable {
  public:
    explicit UncheckpointedTable(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                     "PRAGMA wal_autocheckpoint=0; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT "
                     "NULL, value NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr);
    }
    ~UncheckpointedTable() {
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(db_);
    }
    UncheckpointedTable(const UncheckpointedTable&) = delete;
    UncheckpointedTable& operator=(const UncheckpointedTable&) = delete;

    void set(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// state.range(0): writes per burst (0: back to back).
void CommitsWithoutCheckpoints(benchmark::State& state) {
    TempFolder folder;
    UncheckpointedTable table(folder.path() / "reference.db");
    const auto burst = static_cast<std::size_t>(state.range(0));
    const Percentiles figures =
        timePlayedWrites(state, [&](const std::string& key, int value) { table.set(key, value); });
    printFigures(burst > 0 ? "reference: the same writes on a log never checkpointed, in bursts"
                           : "reference: the same writes on a log never checkpointed, back to back",
                 figures, "no budget");
}

void DiskFlush(benchmark::State& state) {
    TempFolder folder;
    const std::string file = (folder.path() / "flush.bin").string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    const std::array<char, 4096> page{};
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        state.PauseTiming();
        const bool written =
            ::pwrite(fd, page.data(), page.size(), 0) == static_cast<ssize_t>(page.size());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ::fdatasync(fd);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        benchmark::DoNotOptimize(written);
    }
    ::close(fd);
    diskFlushFigures = percentiles(std::move(micros));
    printFigures("reference: fdatasync of one 4 KiB page", diskFlushFigures, "no budget");
}

void XmlWholeFileStore(benchmark::State& state) {
    TempFolder folder;
    XmlFileStore store(folder.path() / "prefs.xml");
    const std::vector<std::string> keys = playedKeys();
    for (const std::string& key : keys)
        store.setInt(key, 1);
    store.save();
    const Percentiles figures = timeWrites(state, keys, [&](const std::string& key, int value) {
        store.setInt(key, value);
        store.save();
    });
    if (storeFigures.p50 > 0) {
        state.counters["store_faster_p50"] = figures.p50 / storeFigures.p50;
        state.counters["store_faster_p99"] = figures.p99 / storeFigures.p99;
    }
}

}  // namespace

BENCHMARK(DiskFlush)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SqlitePrefsStore)->Arg(200)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CommitsWithoutCheckpoints)
    ->Arg(200)
    ->Arg(0)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(XmlWholeFileStore)->Iterations(2000)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return setterOverBudget ? 1 : 0;
}
