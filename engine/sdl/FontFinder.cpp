/*
 * Finds a font face for Chinese text, either among the installed fonts through fontconfig or
 * inside a given file through SDL_ttf. Both ways answer with a path and a face index, or with
 * nothing.
 */
#include "engine/sdl/FontFinder.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Characters every face we accept must have: the game's own title.
constexpr FcChar32 kMustDraw[] = {0x83DC, 0x9CE5, 0x8ABF, 0x67E5, 0x54E1};

// The character set belongs to the pattern, so it is not freed here. A font that lists no
// characters is refused.
bool drawsTraditionalChinese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
        return false;
    for (FcChar32 ch : kMustDraw) {
        if (!FcCharSetHasChar(chars, ch))
            return false;
    }
    return true;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
// A configuration of our own rather than fontconfig's global one, so nothing of it outlives
// the search.
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

}  // namespace

std::optional<FontFace> findChineseFont(bool bold) {
    // Declared before the patterns, so it is destroyed after them.
    Config config(FcInitLoadConfigAndFonts());
    if (!config)
        return std::nullopt;
    Pattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>("Noto Sans CJK TC"));
    FcPatternAddString(wanted.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-tw"));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions have to run before the match: they apply the configuration's rules and
    // fill in the properties left open.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    // fontconfig returns the nearest font even when the wanted family is absent, so a match alone
    // proves nothing and its characters are checked too.
    Pattern match(FcFontMatch(config.get(), wanted.get(), &result));
    if (!match || result != FcResultMatch || !drawsTraditionalChinese(match.get()))
        return std::nullopt;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The path string belongs to `match`, so it is copied into the result before the pattern is
    // destroyed.
    return FontFace{reinterpret_cast<const char*>(file), index};
}

std::optional<FontFace> chooseFaceInFile(const std::filesystem::path& file) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        return std::nullopt;
    // The size has no bearing on the result: only the face count and the family names are read.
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
        // "Noto Sans CJK TC" passes and "Noto Sans CJK JP" does not. The name belongs to the open
        // face, so it is tested before the face is closed.
        const bool traditional = family && std::string_view(family).ends_with(" TC");
        TTF_CloseFont(face);
        if (traditional)
            return FontFace{file, static_cast<int>(i)};
    }
    return FontFace{file, 0};
}

}  // namespace engine
