#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// The surface encoded as a PNG in memory, so the file can be written with every write
// checked. False, with the reason in `error`, when the encoder fails.
bool encodePng(const SDL_Surface& surface, std::vector<std::byte>& out, std::string& error);

}  // namespace engine
