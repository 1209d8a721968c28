/*
 * Picks the face to use in a font file by opening each in turn through SDL_ttf, which it starts if
 * needed. The first family name ending in " TC" wins, otherwise face 0.
 */
#include <SDL_ttf.h>

#include <string_view>

#include "engine/sdl/FontFinder.h"

namespace engine {

std::optional<FontFace> chooseFaceInFile(const std::filesystem::path& file) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        return std::nullopt;
    TTF_Font* first = TTF_OpenFontIndex(file.string().c_str(), 12, 0);
    if (!first)
        return std::nullopt;
    const long faces = TTF_FontFaces(first);
    TTF_CloseFont(first);
    for (long i = 0; i < faces; ++i) {
        TTF_Font* face = TTF_OpenFontIndex(file.string().c_str(), 12, i);
        if (!face)
            continue;
        const char* family = TTF_FontFaceFamilyName(face);
        // Tested before the close, since the name belongs to the open face.
        const bool traditional = family && std::string_view(family).ends_with(" TC");
        TTF_CloseFont(face);
        if (traditional)
            return FontFace{file, static_cast<int>(i)};
    }
    return FontFace{file, 0};
}

}  // namespace engine
