/*
 * Edits one line of UTF-8 text under a content type and a character limit. Text set by code and
 * text typed by the player are both cut into whole characters, and append decides for each whether
 * it may be added. The pointer system holds the focus; this component asks for it, compares itself
 * with it and gives it up. After an edit the display is refreshed first, then valueChanged is
 * raised, and a submit ends the edit last.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/PointerSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The byte length of the UTF-8 character that starts with `lead`; 1 for a stray byte, so
// damaged input is skipped byte by byte instead of swallowing what follows.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    // Bytes of 0xF8 and above reach this test too and get 1, as they start no UTF-8 character.
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Counts the bytes that start a character, so the pair 0xC3 0xA9 counts as one.
std::size_t characterCount(std::string_view s) {
    std::size_t count = 0;
    for (unsigned char c : s)
        count += isContinuation(c) ? 0 : 1;
    return count;
}

void eraseLastCharacter(std::string& s) {
    // Continuation bytes go first, then the lead byte: 0x61 0xC3 0xA9 is left as 0x61.
    while (!s.empty() && isContinuation(static_cast<unsigned char>(s.back())))
        s.pop_back();
    if (!s.empty())
        s.pop_back();
}

// Splits typed input into whole characters; each byte of a broken sequence comes on its own,
// marked invalid.
template <class F>
void forEachCharacter(std::string_view s, F&& visit) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t len = utf8Length(lead);
        // Not whole: a sequence cut off by the end of the input, or a lone byte of 0x80 or more.
        bool whole = i + len <= s.size() && !(len == 1 && lead >= 0x80);
        for (std::size_t k = 1; whole && k < len; ++k)
            whole = isContinuation(static_cast<unsigned char>(s[i + k]));
        // A broken sequence advances by a single byte, so in 0xC3 0x41 the first byte is reported
        // invalid and the letter A still arrives.
        const std::size_t step = whole ? len : 1;
        visit(s.substr(i, step), whole);
        i += step;
    }
}

}  // namespace

const ComponentType& TextInput::Type() {
    static const ComponentType type = [] {
        auto builder = describe<TextInput>("TextInput");
        declareSelectableFields(builder);
        builder.field("text", &TextInput::text_)
            .field("characterLimit", &TextInput::characterLimit_)
            .field("contentType", &TextInput::contentType_)
            .field("textComponent", &TextInput::textComponent_)
            .field("placeholder", &TextInput::placeholder_)
            .op("SetText", &TextInput::setText)
            .op("Focus", &TextInput::focus);
        return ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(TextInput);

void TextInput::setText(const std::string& text) {
    // The old text is kept for comparison, so setting what is already there raises no event.
    const std::string before = text_;
    text_.clear();
    forEachCharacter(text, [&](std::string_view ch, bool valid) {
        if (valid)
            append(ch);
    });
    refreshDisplay();
    if (text_ != before)
        valueChanged.raise(text_);
}

bool TextInput::isFocused() const {
    const PointerSystem* pointers = world()->findSystem<PointerSystem>();
    return pointers && pointers->focusedInput() == this;
}

void TextInput::focus() {
    if (isInteractable())
        world()->system<PointerSystem>().setFocus(this);
}

void TextInput::endEditing() {
    // Does nothing for a field that is not being edited, so onDisable can call it regardless.
    // endEdit is raised in focusLost, not here.
    if (PointerSystem* pointers = world()->findSystem<PointerSystem>();
        pointers && pointers->focusedInput() == this) {
        pointers->setFocus(nullptr);
    }
}

void TextInput::focusLost() {
    endEdit.raise(text_);
}

void TextInput::onPointerClick(const PointerEventData&) {
    focus();
}

void TextInput::receiveText(std::string_view typed) {
    const std::string before = text_;
    bool submit = false;
    forEachCharacter(typed, [&](std::string_view ch, bool valid) {
        // Whatever follows the submit is dropped: "12\n3" adds 12 and ends the edit.
        if (submit || !valid)
            return;
        if (ch == "\b") {
            eraseLastCharacter(text_);
        } else if (ch == "\n" || ch == "\r") {
            submit = true;
        } else {
            append(ch);
        }
    });
    refreshDisplay();
    // Raised once for the whole batch, and not at all when it cancels out, as an accepted letter
    // followed by "\b" does.
    if (text_ != before)
        valueChanged.raise(text_);
    if (submit)
        endEditing();
}

bool TextInput::append(std::string_view ch) {
    const auto lead = static_cast<unsigned char>(ch.front());
    // Refusing control characters here keeps line breaks and tabs out of text given to setText as
    // well.
    if (ch.size() == 1 && (lead < 0x20 || lead == 0x7F))
        return false;
    if (characterLimit_ > 0 && characterCount(text_) >= static_cast<std::size_t>(characterLimit_))
        return false;
    if (contentType_ == TextContentType::IntegerNumber) {
        const bool digit = ch.size() == 1 && lead >= '0' && lead <= '9';
        // A minus is taken before any digit has come, so the content can be a lone "-", which is
        // not yet a number.
        const bool leadingMinus = ch == "-" && text_.empty();
        if (!digit && !leadingMinus)
            return false;
    }
    text_ += ch;
    return true;
}

void TextInput::refreshDisplay() {
    if (Text* shown = textComponent_.get())
        shown->setText(text_);
    if (Node* p = placeholder_.get())
        p->setActive(text_.empty());
}

}  // namespace engine
