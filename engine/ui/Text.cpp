/*
 * Describes the text component's layout fields to the engine and turns its current state into a
 * draw command. Nothing is measured here: the fixed size and the best-fit range both go into the
 * command, with the flag that chooses between them.
 */
#include "engine/ui/Text.h"

#include "engine/core/Node.h"
#include "engine/render/RichText.h"

namespace engine {

const ComponentType& Text::Type() {
    static const ComponentType type = [] {
        auto builder = describe<Text>("Text");
        declareGraphicFields(builder);
        builder.field("text", &Text::text_)
            .field("rich", &Text::rich_)
            .field("fontSize", &Text::fontSize_)
            .field("bestFit", &Text::bestFit_)
            .field("minFontSize", &Text::minFontSize_)
            .field("maxFontSize", &Text::maxFontSize_)
            .field("alignment", &Text::alignment_)
            .field("wrap", &Text::wrap_)
            .field("lineSpacing", &Text::lineSpacing_)
            .op("SetText", &Text::setText);
        return ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(Text);

Text::Text() {
    raycastTarget_ = false;
}

std::string Text::plainText() const {
    return rich_ ? stripRichText(text_) : text_;
}

void Text::appendDraw(DrawList& out, const Affine& toWorld, float groupAlpha) const {
    const Color c = drawColor(groupAlpha);
    // Tested before the command is added, so a text with nothing to show leaves no blank entry in
    // the list. The raw content counts, tags included: a rich text of "<b></b>" still adds a
    // command.
    if (c.a <= 0 || text_.empty())
        return;
    DrawCommand& cmd = out.emplace_back();
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text.text = text_;
    cmd.text.rich = rich_;
    cmd.text.toWorld = toWorld;
    cmd.text.rect = node()->localRect();
    cmd.text.color = c;
    cmd.text.fontSize = fontSize_;
    cmd.text.bestFit = bestFit_;
    cmd.text.minFontSize = minFontSize_;
    cmd.text.maxFontSize = maxFontSize_;
    cmd.text.align = alignment_;
    cmd.text.wrap = wrap_;
    cmd.text.lineSpacing = lineSpacing_;
}

}  // namespace engine
