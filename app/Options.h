#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of one run of the program.
struct Options {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> script;
    bool window = false;  // a script played in a window, in real time
    std::optional<std::filesystem::path> frameLog;
    bool dumpTree = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> openUrl;  // a dynamic link to hand to the game
    bool version = false;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program's name. Values go after the option or after '=':
// "--frames 10" and "--frames=10" are the same.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The text --help prints.
std::string usage();

}  // namespace app
