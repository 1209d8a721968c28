#pragma once

#include <string>
#include <string_view>

namespace engine {

// A path that content or saved data gives for a file inside the content folder ("Evidence/
// E_ch1_5_A", "parts/dialogue_ui") must stay inside it: relative, forward slashes, no "..".
// Returns what is wrong with `path`, or an empty text when it is fine.
std::string contentPathProblem(std::string_view path);

}  // namespace engine
