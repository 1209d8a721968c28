#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnum.h"

namespace engine {

template <>
struct EnumNames<TextAlign> {
    static constexpr std::array<std::string_view, 9> names{
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};
template <>
struct FieldTraits<TextAlign> : NamedEnumTraits<TextAlign> {};

// A text label laid out in the node's rectangle. With rich on, the content may carry <b>,
// <i>, <color=#rrggbb> and <size=N> tags (a rich-text label). With bestFit the renderer picks
// the largest size from minFontSize to maxFontSize that fits; otherwise fontSize is used.
// Unlike images, texts do not catch the pointer unless raycastTarget is set.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
  public:
    Text();

    const std::string& text() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    // What the reader sees: the content without rich tags.
    std::string plainText() const;
    bool rich() const { return rich_; }
    void setRich(bool on) { rich_ = on; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on) { bestFit_ = on; }
    float minFontSize() const { return minFontSize_; }
    void setMinFontSize(float size) { minFontSize_ = size; }
    float maxFontSize() const { return maxFontSize_; }
    void setMaxFontSize(float size) { maxFontSize_ = size; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign align) { alignment_ = align; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }

    void appendDraw(DrawList& out, const Affine& toWorld, float groupAlpha) const override;

  private:
    std::string text_;
    bool rich_ = false;
    float fontSize_ = 40;
    bool bestFit_ = false;
    float minFontSize_ = 10;
    float maxFontSize_ = 40;
    TextAlign alignment_ = TextAlign::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
};

// Sets the text of a label that may have gone with its screen; a gone label changes nothing.
inline void setText(const Handle<Text>& label, const std::string& text) {
    if (label)
        label->setText(text);
}

}  // namespace engine
