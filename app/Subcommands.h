#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// `casebook validate [DIR]`, `casebook events [--data-dir DIR]`, `casebook play-through ...`
// and `casebook soak ...`. Returns the exit code when the arguments name a subcommand,
// nothing otherwise.
std::optional<int> runSubcommand(const std::vector<std::string>& args);

}  // namespace app
