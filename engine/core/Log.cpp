/*
 * Sends each line to standard error, then to the sinks in order of registration, and last into a
 * bounded history that the query functions read. Everything works on one process-wide state, so a
 * level or sink set anywhere applies everywhere. Standard error has its own switch and level,
 * which affect neither the sinks nor the history.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kKeptLines = 20000;

struct SinkEntry {
    int id;
    LogLevel minimum;
    Log::Sink sink;
};

struct LogState {
    std::deque<LogLine> lines;
    std::vector<SinkEntry> sinks;
    int nextSinkId = 1;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
};

// Built on first use, so logging during another file's static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    LogLine line{level, std::string(text)};
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // %s needs a terminated string; data() gives one because logLevelName returns views of
        // whole literals.
        std::fprintf(stderr, "[%s] %s\n", logLevelName(level).data(), line.text.c_str());
    }
    // A sink may add or remove sinks while it runs; iterate over a copy.
    const std::vector<SinkEntry> sinks = s.sinks;
    // A sink removed during this loop still gets this line; one added during it starts with the
    // next.
    for (const SinkEntry& entry : sinks) {
        if (level >= entry.minimum)
            entry.sink(line);
    }
    // Stored after the loop because the move empties `line`; a line logged by a sink therefore
    // comes before this one in the history.
    s.lines.push_back(std::move(line));
    if (s.lines.size() > kKeptLines)
        s.lines.pop_front();
}

const std::deque<LogLine>& Log::lines() {
    return state().lines;
}

bool Log::contains(std::string_view fragment) {
    return count(fragment) > 0;
}

std::size_t Log::count(std::string_view fragment) {
    std::size_t n = 0;
    for (const LogLine& line : state().lines) {
        if (line.text.find(fragment) != std::string::npos)
            ++n;
    }
    return n;
}

void Log::clear() {
    state().lines.clear();
}

int Log::addSink(LogLevel minimum, Sink sink) {
    LogState& s = state();
    const int id = s.nextSinkId++;
    s.sinks.push_back({id, minimum, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    std::erase_if(state().sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::setStderrLevel(LogLevel minimum) {
    state().stderrLevel = minimum;
}

void Log::setStderrEnabled(bool enabled) {
    state().stderrEnabled = enabled;
}

}  // namespace engine
