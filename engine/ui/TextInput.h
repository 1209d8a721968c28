#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/NamedEnum.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;
class Text;

enum class TextContentType { Standard, IntegerNumber };

template <>
struct EnumNames<TextContentType> {
    static constexpr std::array<std::string_view, 2> names{"Standard", "IntegerNumber"};
};
template <>
struct FieldTraits<TextContentType> : NamedEnumTraits<TextContentType> {};

// A one-line text field. A tap gives it the focus; while focused it takes what the player
// types (Input::textThisFrame(): "\b" erases the last character, "\n" or "\r" submits). A tap
// elsewhere, or a submit, ends the edit and raises endEdit with the text. characterLimit
// counts characters, not bytes (0: no limit); an IntegerNumber field takes digits and a
// leading minus only. textComponent shows the text; placeholder is shown while it is empty.
class TextInput : public Selectable, public PointerPressHandler {
    ENGINE_COMPONENT(TextInput)
  public:
    const std::string& text() const { return text_; }
    // Sets the text, keeping what the content type and the limit allow.
    void setText(const std::string& text);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit) { characterLimit_ = limit; }
    TextContentType contentType() const { return contentType_; }
    void setContentType(TextContentType type) { contentType_ = type; }

    bool isFocused() const;
    void focus();
    // Ends the edit (raises endEdit) when focused.
    void endEditing();

    // Typed input for this field; the pointer system hands it over while the field is focused.
    void receiveText(std::string_view typed);

    void onPointerClick(const PointerEventData&) override;

    Event<const std::string&> valueChanged;
    Event<const std::string&> endEdit;

  protected:
    void onEnable() override { refreshDisplay(); }
    void onDisable() override { endEditing(); }

  private:
    friend class PointerSystem;

    // The pointer system took the focus away.
    void focusLost();
    // Appends one character (UTF-8) if the content type and the limit allow it.
    bool append(std::string_view character);
    void refreshDisplay();

    std::string text_;
    int characterLimit_ = 0;
    TextContentType contentType_ = TextContentType::Standard;
    Handle<Text> textComponent_;
    Handle<Node> placeholder_;
};

}  // namespace engine
