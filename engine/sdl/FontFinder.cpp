/*
 * Asks fontconfig for a Traditional Chinese font in regular or bold weight and returns its file
 * and face index. The request passes through fontconfig's substitutions, then matching, then a
 * check of the characters the match really covers. Any failure on the way gives nullopt.
 */
#include "engine/sdl/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {
namespace {

// Characters every face we accept must have: the game's own title.
constexpr FcChar32 kMustDraw[] = {0x83DC, 0x9CE5, 0x8ABF, 0x67E5, 0x54E1};

bool drawsTraditionalChinese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch)
        return false;
    // One missing character is enough to refuse the font.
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
    Config config(FcInitLoadConfigAndFonts());
    if (!config)
        return std::nullopt;
    Pattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>("Noto Sans CJK TC"));
    FcPatternAddString(wanted.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-tw"));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration's rules and the defaults.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config.get(), wanted.get(), &result));
    // FcFontMatch gives the nearest font even when the wanted family is not installed, so a match
    // alone does not prove it can draw Chinese.
    if (!match || result != FcResultMatch || !drawsTraditionalChinese(match.get()))
        return std::nullopt;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    // A pattern without an index leaves 0, the file's first face.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return FontFace{reinterpret_cast<const char*>(file), index};
}

}  // namespace engine
