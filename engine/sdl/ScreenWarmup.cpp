#include "engine/sdl/ScreenWarmup.h"

#include <set>

#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The text as the draw list will carry it, whatever its colour: a label that fades in is
// drawn with the same glyphs.
DrawText laidOutAs(const Text& text, const Node& node) {
    DrawText draw;
    draw.toWorld = node.localToWorld();
    draw.text = text.text();
    draw.rich = text.rich();
    draw.rect = node.localRect();
    draw.fontSize = text.fontSize();
    draw.bestFit = text.bestFit();
    draw.minFontSize = text.minFontSize();
    draw.maxFontSize = text.maxFontSize();
    draw.align = text.alignment();
    draw.wrap = text.wrap();
    draw.lineSpacing = text.lineSpacing();
    return draw;
}

void gather(const Node& node, ScreenLook& look, std::set<std::string>& pictures) {
    for (const Image* image : node.getComponents<Image>()) {
        if (!image->picture().empty() && pictures.insert(image->picture()).second)
            look.pictures.push_back(image->picture());
    }
    for (const Text* text : node.getComponents<Text>()) {
        if (!text->text().empty())
            look.texts.push_back(laidOutAs(*text, node));
    }
    for (const auto& child : node.children())
        gather(*child, look, pictures);
}

}  // namespace

ScreenLook lookOf(const Node& screen) {
    ScreenLook look;
    std::set<std::string> pictures;
    gather(screen, look, pictures);
    return look;
}

void ScreenWarmup::begin(const Node& incoming) {
    const ScreenLook look = lookOf(incoming);
    renderer_.prepare(look.pictures, look.texts);
}

bool ScreenWarmup::advance() {
    return renderer_.advancePreparation(kSliceMs);
}

}  // namespace engine
