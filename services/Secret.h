#pragma once

#include <string>
#include <string_view>

namespace services {

// A secret as it may appear in the log: its last four characters only, enough to tell two
// configured values apart ("…3f2a"); "(未設定)" when empty.
std::string maskSecret(std::string_view secret);

}  // namespace services
