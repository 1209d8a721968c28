#include "engine/sdl/FontFinder.h"

#include <system_error>

namespace engine {

// A page has no fonts of the system to look through: the web package ships the game's face,
// cut to the characters its content uses, at this place in the page's files.
std::optional<FontFace> findChineseFont(bool bold) {
    const std::filesystem::path file = bold ? "/fonts/bold.otf" : "/fonts/regular.otf";
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error))
        return FontFace{file, 0};
    if (bold)
        return findChineseFont(false);
    return std::nullopt;
}

}  // namespace engine
