/*
 * Turns the interface tree into flat lists of texts, pictures and widgets with their boxes in
 * canvas space, and tells whether the tree has stopped changing. Both jobs are visitors run by
 * `walkUi`: `Looker` fills an `OnScreen` while keeping stacks of open layers and clips, and
 * `PlaceRecorder` writes down numbers that `still` compares with those of its previous call. Text
 * layouts are cached in `ScreenLooker` between looks, and the rectangle helpers at the top serve
 * the clipping here.
 */
#include "app/playthrough/OnScreen.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"
#include "engine/ui/Visibility.h"

namespace playthrough {

using engine::Rect;

// Strict comparisons: boxes that only share an edge do not overlap. Spans 0 to 10 and 10 to 20
// fail on 10 < 10.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Edges may coincide here, so a rectangle encloses itself.
bool encloses(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Rect unite(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return Rect{left, bottom, right - left, top - bottom};
}

// Rectangles that lie apart give zero size, never a negative one: spans 0 to 10 and 20 to 30 give
// left 20, right 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return Rect{left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

namespace {

// A node drawn this faintly is not something the player reads or aims at.
constexpr float kFaint = 0.05f;
// Ink this far over the edge of its box still reads as inside it.
constexpr float kSpillSlack = 2;

Rect grown(const Rect& r, float by) {
    return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Every node's place and opacity, in walking order.
class PlaceRecorder : public engine::detail::UiVisitor {
  public:
    explicit PlaceRecorder(std::vector<float>& out) : out_(out) {}
    void beginLayer(int, int) override {}
    void endLayer() override {}
    void visitNode(engine::Node& node, const engine::Affine& toWorld,
                   const engine::GroupState& group) override {
        const Rect box = toWorld.bounds(node.localRect());
        // Six numbers for each node, so a node that appears or goes away changes the length of the
        // list and counts as movement too.
        out_.insert(out_.end(), {box.x, box.y, box.width, box.height, engine::effectiveAlpha(node),
                                 group.alpha});
    }
    void beginClip(const engine::Node&, const engine::Affine&) override {}
    void endClip() override {}

  private:
    std::vector<float>& out_;
};

// Collects what one walk shows. The clip stack starts with the canvas, so its top always exists
// and whatever is cut to it is also cut to the canvas.
class Looker : public engine::detail::UiVisitor {
  public:
    Looker(ScreenLooker& looker, Rect canvas, OnScreen& out)
        : looker_(looker), out_(out), clips_{canvas} {}

    void beginLayer(int sortingOrder, int index) override {
        layers_.emplace_back(sortingOrder, index);
    }
    void endLayer() override { layers_.pop_back(); }

    void visitNode(engine::Node& node, const engine::Affine& toWorld,
                   const engine::GroupState& group) override {
        ++visits_;
        // A node squashed to no area, for instance by a scale of zero, covers nothing and is
        // skipped. It has still been counted, which keeps the numbers in walking order.
        if (std::fabs(toWorld.determinant()) < 1e-6f)
            return;
        const DrawOrder order{layers_.back().first, layers_.back().second, visits_};
        const Rect box = toWorld.bounds(node.localRect());
        bool drawnHere = false;
        bool catchesTaps = false;
        for (const auto& c : node.components()) {
            const auto* graphic = dynamic_cast<const engine::Graphic*>(c.get());
            if (!graphic || !graphic->isActiveAndEnabled())
                continue;
            const float alpha = std::clamp(graphic->alpha(), 0.0f, 1.0f) * group.alpha;
            // Taken before the faintness test, because a graphic too clear to see can still stop a
            // finger.
            catchesTaps = catchesTaps || (graphic->raycastTarget() && group.blocksRaycasts);
            // Node and group opacity multiply: 0.5 in a group at 0.08 gives 0.04, which is too
            // faint to count.
            if (alpha <= kFaint)
                continue;
            drawnHere = true;
            if (const auto* text = dynamic_cast<const engine::Text*>(graphic))
                addText(node, *text, toWorld, group.alpha, order);
            else if (const auto* image = dynamic_cast<const engine::Image*>(graphic))
                out_.images.push_back(DrawnImage{&node, order, intersect(box, clips_.back()),
                                                 image->picture(), alpha, catchesTaps});
        }
        // A clear tap catcher is recorded as an image with no picture and opacity 0, so that it
        // can be told from one that hides what lies under it.
        if (catchesTaps && !drawnHere)
            out_.images.push_back(
                DrawnImage{&node, order, intersect(box, clips_.back()), "", 0, true});
        if (engine::isInteractable(node) && group.alpha > kFaint && overlaps(box, clips_.back()))
            out_.widgets.push_back(
                DrawnWidget{&node, order, intersect(box, clips_.back()), drawnHere});
    }

    void beginClip(const engine::Node& node, const engine::Affine& toWorld) override {
        // Each clip is cut by the one around it, so the top of the stack alone is enough to test
        // against.
        clips_.push_back(intersect(clips_.back(), toWorld.bounds(node.localRect())));
    }
    void endClip() override { clips_.pop_back(); }

  private:
    void addText(const engine::Node& node, const engine::Text& text, const engine::Affine& toWorld,
                 float groupAlpha, const DrawOrder& order) {
        // The text writes its draw command into a scratch list, so the box and layout come from
        // what it would draw rather than from the node's own rectangle.
        engine::DrawList drawn;
        text.appendDraw(drawn, toWorld, groupAlpha);
        if (drawn.empty())
            return;
        const engine::DrawText& draw = drawn.front().text;
        const engine::TextLayout& layout = looker_.layoutOf(draw);
        DrawnText seen{&node, order, toWorld.bounds(draw.rect), {}, {}, false, false};
        // The slack widens the allowed area only for the spill test; the recorded box stays exact.
        const Rect room = grown(seen.box, kSpillSlack);
        const Rect& clip = clips_.back();
        for (const engine::PlacedGlyph& glyph : layout.glyphs) {
            const Rect ink = looker_.fonts().ink(glyph.key);
            // Glyphs without ink, such as spaces, can neither collide nor spill.
            if (ink.width <= 0 || ink.height <= 0)
                continue;
            const Rect world = toWorld.bounds(
                Rect{glyph.pen.x + ink.x, glyph.pen.y + ink.y, ink.width, ink.height});
            // This comes before both flags, so a letter scrolled wholly out of sight marks the
            // text as neither clipped nor spilling.
            if (!overlaps(world, clip))
                continue;
            seen.clipped = seen.clipped || !encloses(clip, world);
            seen.spills = seen.spills || !encloses(room, world);
            // The first glyph replaces the starting rectangle instead of being united with it, so
            // that placeholder never stretches the ink.
            seen.ink = seen.glyphs.empty() ? world : unite(seen.ink, world);
            seen.glyphs.push_back(world);
        }
        if (!seen.glyphs.empty())
            out_.texts.push_back(std::move(seen));
    }

    ScreenLooker& looker_;
    OnScreen& out_;
    std::vector<std::pair<int, int>> layers_;
    std::vector<Rect> clips_;
    long visits_ = 0;
};

}  // namespace

OnScreen ScreenLooker::look(const engine::World& world) {
    OnScreen out;
    const engine::Vec2 canvas = world.canvasSize();
    Looker looker(*this, Rect{0, 0, canvas.x, canvas.y}, out);
    engine::detail::walkUi(world, looker);
    return out;
}

// Each call replaces the remembered places, so the answer is relative to the previous call,
// whenever that was. The comparison is exact: the slightest drift counts as movement.
bool ScreenLooker::still(const engine::World& world) {
    std::vector<float> places;
    places.reserve(lastPlaces_.size());
    PlaceRecorder recorder(places);
    engine::detail::walkUi(world, recorder);
    const bool same = places == lastPlaces_;
    lastPlaces_ = std::move(places);
    return same;
}

// The reference points into the cache and holds only until a later call empties it, so use it
// before asking for another layout.
const engine::TextLayout& ScreenLooker::layoutOf(const engine::DrawText& text) {
    // Emptying comes before the lookup, so the entry about to be returned survives. The cache can
    // reach 4097 entries; the next call then drops them all.
    if (layouts_.size() > kKeptLayouts)
        layouts_.clear();
    const std::string key = engine::layoutKey(text);
    auto it = layouts_.find(key);
    if (it == layouts_.end())
        it = layouts_.emplace(key, engine::layoutText(text, fonts_)).first;
    return it->second;
}

}  // namespace playthrough
