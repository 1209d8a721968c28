#include "engine/ui/DrawListBuilder.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalk.h"

namespace engine {
namespace {

// Collects each layer's commands apart; a layer opened inside a clipped area starts with the
// clips that are in force there and closes them at its end, so sorting cannot lose them.
class Collector : public detail::UiVisitor {
  public:
    struct Layer {
        int sortingOrder;
        DrawList commands;
    };

    explicit Collector(std::vector<Layer>& layers) : layers_(layers) {}

    // Layers are kept in the order they open, which breaks ties of sorting order.
    void beginLayer(int sortingOrder, int) override {
        open_.push_back(layers_.size());
        layers_.push_back({sortingOrder, {}});
        for (const DrawClipPush& clip : clips_)
            push(clip);
    }

    void endLayer() override {
        for (std::size_t i = 0; i < clips_.size(); ++i)
            current().push_back(popCommand());
        open_.pop_back();
    }

    void visitNode(const Node& node, const Affine& toWorld, const GroupState& group) override {
        for (const auto& c : node.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (graphic && graphic->isActiveAndEnabled())
                graphic->appendDraw(current(), toWorld, group.alpha);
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
    std::vector<std::size_t> open_;
    std::vector<DrawClipPush> clips_;
};

}  // namespace

void DrawListBuilder::build(const World& world, DrawList& out) const {
    std::vector<Collector::Layer> layers;
    Collector collector(layers);
    detail::walkUi(world, collector);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a.sortingOrder < b.sortingOrder; });
    out.clear();
    for (auto& layer : layers)
        out.insert(out.end(), std::make_move_iterator(layer.commands.begin()),
                   std::make_move_iterator(layer.commands.end()));
}

DrawList DrawListBuilder::build(const World& world) const {
    DrawList out;
    build(world, out);
    return out;
}

}  // namespace engine
