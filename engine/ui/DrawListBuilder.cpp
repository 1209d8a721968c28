#include "engine/ui/DrawListBuilder.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

// Collects each layer's commands apart; a layer opened inside a clipped area starts with the
// clips that are in force there and closes them at its end, so sorting cannot lose them.
class Collector : public detail::UiVisitor {
  public:
    using Layer = DrawListBuilder::Layer;

    Collector(std::vector<Layer>& layers, std::size_t& used) : layers_(layers), used_(used) {}

    // Layers are kept in the order they open, which breaks ties of sorting order. Their
    // buffers are reused from earlier frames.
    void beginLayer(int sortingOrder, int) override {
        if (used_ == layers_.size())
            layers_.emplace_back();
        Layer& layer = layers_[used_];
        layer.sortingOrder = sortingOrder;
        layer.commands.clear();
        open_.push_back(used_++);
        for (const DrawClipPush& clip : clips_)
            push(clip);
    }

    void endLayer() override {
        for (std::size_t i = 0; i < clips_.size(); ++i)
            current().push_back(popCommand());
        open_.pop_back();
    }

    void visitNode(Node& node, const Affine& toWorld, const GroupState& group) override {
        const Color tint = tintFor(node, group);
        DrawList& out = current();
        const std::size_t first = out.size();
        for (const auto& c : node.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (graphic && graphic->isActiveAndEnabled())
                graphic->appendDraw(out, toWorld, group.alpha);
        }
        if (tint != kNoTint) {
            for (std::size_t i = first; i < out.size(); ++i)
                tintCommand(out[i], tint);
        }
    }

    void beginClip(const Node& node, const Affine& toWorld) override {
        clips_.push_back(DrawClipPush{toWorld, node.localRect()});
        push(clips_.back());
    }

    void endClip() override {
        clips_.pop_back();
        current().push_back(popCommand());
    }

  private:
    static constexpr Color kNoTint{1, 1, 1, 1};

    struct Tinted {
        const Node* widget;
        Color tint;
    };

    static bool isUnder(const Node& node, const Node* widget) {
        for (const Node* n = &node; n; n = n->parent()) {
            if (n == widget)
                return true;
        }
        return false;
    }

    // The disabled and hover looks in force at `node`: those of the widgets above it that the
    // player cannot operate or has the mouse over, and its own. The walk visits parents first, so
    // the widgets it has left are the last ones on the stack.
    Color tintFor(const Node& node, const GroupState& group) {
        while (!tinted_.empty() && !isUnder(node, tinted_.back().widget))
            tinted_.pop_back();
        Color tint = tinted_.empty() ? kNoTint : tinted_.back().tint;
        for (const auto& c : node.components()) {
            const auto* widget = dynamic_cast<const Selectable*>(c.get());
            if (!widget)
                continue;
            const bool disabled = widget->looksDisabled(group.interactable);
            if (disabled || widget->looksHovered(group.interactable)) {
                tint = multiply(tint, disabled ? widget->disabledTint() : widget->hoverTint());
                tinted_.push_back(Tinted{&node, tint});
                break;
            }
        }
        return tint;
    }

    static Color multiply(Color a, Color b) {
        return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }

    static void tintCommand(DrawCommand& cmd, Color tint) {
        if (cmd.kind == DrawCommand::Kind::Image)
            cmd.image.color = multiply(cmd.image.color, tint);
        else if (cmd.kind == DrawCommand::Kind::Text)
            cmd.text.color = multiply(cmd.text.color, tint);
    }

    DrawList& current() { return layers_[open_.back()].commands; }

    void push(const DrawClipPush& clip) {
        DrawCommand& cmd = current().emplace_back();
        cmd.kind = DrawCommand::Kind::ClipPush;
        cmd.clip = clip;
    }

    static DrawCommand popCommand() {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::ClipPop;
        return cmd;
    }

    std::vector<Layer>& layers_;
    std::size_t& used_;
    std::vector<std::size_t> open_;
    std::vector<DrawClipPush> clips_;
    std::vector<Tinted> tinted_;
};

}  // namespace

void DrawListBuilder::build(const World& world, DrawList& out) {
    used_ = 0;
    Collector collector(layers_, used_);
    detail::walkUi(world, collector);
    order_.resize(used_);
    for (std::size_t i = 0; i < used_; ++i)
        order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) {
        return layers_[a].sortingOrder < layers_[b].sortingOrder;
    });
    out.clear();
    for (std::size_t index : order_) {
        DrawList& commands = layers_[index].commands;
        out.insert(out.end(), std::make_move_iterator(commands.begin()),
                   std::make_move_iterator(commands.end()));
    }
}

DrawList DrawListBuilder::build(const World& world) {
    DrawList out;
    build(world, out);
    return out;
}

}  // namespace engine
