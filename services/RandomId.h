#pragma once

#include <string>

namespace services {

// 128 random bits from the operating system as 32 lowercase hexadecimal characters: batch
// and event ids, the session, the push registration token.
std::string randomId();

}  // namespace services
