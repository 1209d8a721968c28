#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The one log of the process. Lines go to every sink and are kept in memory (the most recent
// ones) so tests and the developer tools can read what was said.
class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void debug(std::string_view text) { write(LogLevel::Debug, text); }
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Lines kept in memory, oldest first.
    static const std::deque<LogLine>& lines();
    static bool contains(std::string_view fragment);
    static std::size_t count(std::string_view fragment);
    static void clear();

    // Sinks receive every line at or above their level. Returns an id for removeSink.
    static int addSink(LogLevel minimum, Sink sink);
    static void removeSink(int id);

    // The standard-error sink is on by default at Info; tests may quieten it.
    static void setStderrLevel(LogLevel minimum);
    static void setStderrEnabled(bool enabled);
};

}  // namespace engine
