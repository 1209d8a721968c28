#include "engine/sdl/ScreenWarmup.h"

#include <cmath>
#include <set>
#include <tuple>

#include "engine/render/Utf8.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

void gather(const Node& node, ScreenLook& look, std::set<std::string>& pictures,
            std::set<std::tuple<char32_t, int>>& glyphs) {
    for (const Image* image : node.getComponents<Image>()) {
        if (!image->picture().empty() && pictures.insert(image->picture()).second)
            look.pictures.push_back(image->picture());
    }
    for (const Text* text : node.getComponents<Text>()) {
        const int size = static_cast<int>(std::lround(text->fontSize()));
        for (char32_t ch : decodeUtf8(text->plainText())) {
            if (ch > U' ' && glyphs.emplace(ch, size).second)
                look.glyphs.push_back(GlyphKey{ch, size, false, false});
        }
    }
    for (const auto& child : node.children())
        gather(*child, look, pictures, glyphs);
}

}  // namespace

ScreenLook lookOf(const Node& screen) {
    ScreenLook look;
    std::set<std::string> pictures;
    std::set<std::tuple<char32_t, int>> glyphs;
    gather(screen, look, pictures, glyphs);
    return look;
}

void ScreenWarmup::begin(const Node& incoming) {
    const ScreenLook look = lookOf(incoming);
    renderer_.prepare(look.pictures, look.glyphs);
}

bool ScreenWarmup::advance() {
    return renderer_.advancePreparation(kSliceMs);
}

}  // namespace engine
