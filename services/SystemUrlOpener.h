#pragma once

#include <string>

namespace services {

// Hands an address to what the platform opens addresses with: xdg-open on a desktop (its one
// argument, no shell in between), the page in a browser. The game does not wait for the
// outcome.
void openWithSystem(const std::string& url);

}  // namespace services
