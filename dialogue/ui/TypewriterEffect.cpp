#include "dialogue/ui/TypewriterEffect.h"

#include <cmath>

#include "dialogue/reading/ReadingPace.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace dialogue {
namespace {

bool continuesCodePoint(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where each visible code point ends; with rich text a tag joins the character after it.
std::vector<std::size_t> codePointEnds(const std::string& text, bool rich) {
    std::vector<std::size_t> ends;
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        ++i;
        while (i < text.size() && continuesCodePoint(text[i]))
            ++i;
        ends.push_back(i);
    }
    if (!ends.empty())
        ends.back() = text.size();  // closing tags after the last character come with it
    return ends;
}

}  // namespace

const engine::ComponentType& TypewriterEffect::Type() {
    static const engine::ComponentType type =
        engine::describe<TypewriterEffect>("TypewriterEffect")
            .field("charactersPerSecond", &TypewriterEffect::charactersPerSecond)
            .op("SetCharactersPerSecond", &TypewriterEffect::setCharactersPerSecond)
            .op("Finish", &TypewriterEffect::finish);
    return type;
}
ENGINE_REGISTER_COMPONENT(TypewriterEffect);

void TypewriterEffect::startTyping(const std::string& text) {
    engine::Text* label = node()->getComponent<engine::Text>();
    full_ = text;
    cuts_ = codePointEnds(text, label && label->rich());
    progress_ = 0;
    playing_ = true;
    show(0);
    if (charactersPerSecond <= 0 || cuts_.empty())
        finish();
}

void TypewriterEffect::finish() {
    if (!playing_)
        return;
    show(cuts_.size());
    playing_ = false;
}

void TypewriterEffect::onUpdate(const engine::FrameTime& time) {
    if (!playing_)
        return;
    if (charactersPerSecond <= 0) {
        finish();
        return;
    }
    // The player's text speed scales the line's own speed, read every frame so a change in
    // the settings reaches a line that is still typing.
    const float factor = ReadingPace::of(*world()).textSpeed;
    progress_ += time.unscaledDt * charactersPerSecond * factor;
    // Frame lengths add up with rounding; a character this close to due is due.
    const auto due = static_cast<std::size_t>(std::floor(progress_ + 1e-6));
    if (due >= cuts_.size()) {
        finish();
        return;
    }
    show(due);
}

void TypewriterEffect::show(std::size_t characters) {
    shown_ = characters;
    if (engine::Text* label = node()->getComponent<engine::Text>())
        label->setText(characters == 0 ? std::string() : full_.substr(0, cuts_[characters - 1]));
}

}  // namespace dialogue
