#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace playthrough {

// `casebook play-through [--seed N] [--strategy first|random|wrong|exhaustive] [--stage C-S]
// [--data-dir DIR] [--shots DIR] [--content DIR]`: the coverage report on `out`, a failure on
// `err`. Returns the program's exit code: 0 done, 1 play could not go on or ended wrongly,
// 2 bad arguments.
int playThroughCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// What `casebook play-through --help` prints.
std::string playThroughUsage();

// `casebook soak [--frames N] [--seed S] [--data-dir DIR] [--content DIR]`.
int soakCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string soakUsage();

}  // namespace playthrough
