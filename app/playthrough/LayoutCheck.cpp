#include "app/playthrough/LayoutCheck.h"

#include <cstdio>

#include "engine/ui/PointerSystem.h"
#include "engine/ui/Visibility.h"

namespace playthrough {
namespace {

using engine::Node;
using engine::Rect;

// A cover at least this opaque hides what lies under it.
constexpr float kOpaque = 0.5f;
// Glyph boxes touching by less than this do not overlap to the eye.
constexpr float kTouch = 1;

std::string boxText(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", static_cast<double>(r.x),
                  static_cast<double>(r.y), static_cast<double>(r.width),
                  static_cast<double>(r.height));
    return text;
}

Rect shrunk(const Rect& r, float by) {
    return Rect{r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by),
                std::max(0.0f, r.height - 2 * by)};
}

bool within(const Node* node, const Node* ancestor) {
    return node == ancestor || node->isDescendantOf(ancestor);
}

// Whether an opaque picture or colour drawn after `order` covers all of `box`.
bool hidden(const OnScreen& screen, const Node* node, const DrawOrder& order, const Rect& box) {
    for (const DrawnImage& image : screen.images) {
        if (image.order > order && image.alpha >= kOpaque && !within(image.node, node) &&
            encloses(image.box, box))
            return true;
    }
    return false;
}

bool inkTouches(const std::vector<Rect>& glyphs, const Rect& box) {
    for (const Rect& glyph : glyphs) {
        if (overlaps(shrunk(glyph, kTouch), box))
            return true;
    }
    return false;
}

bool inkOverlaps(const DrawnText& a, const DrawnText& b) {
    if (!overlaps(a.ink, b.ink))
        return false;
    for (const Rect& glyph : b.glyphs) {
        if (inkTouches(a.glyphs, shrunk(glyph, kTouch)))
            return true;
    }
    return false;
}

// The widget a tap on this node lands on: the node itself or the nearest one above it that
// takes taps.
const Node* widgetAt(const Node* hit) {
    for (const Node* n = hit; n; n = n->parent()) {
        if (engine::isInteractable(*n))
            return n;
    }
    return hit;
}

class Checker {
  public:
    Checker(const engine::World& world, const OnScreen& screen,
            std::vector<LayoutProblem>& problems)
        : world_(world), screen_(screen), problems_(problems), floor_(modalFloor(world, screen)) {
        for (const DrawnText& text : screen.texts) {
            if (text.order >= floor_ && !hidden(screen, text.node, text.order, text.ink))
                texts_.push_back(&text);
        }
        for (const DrawnWidget& widget : screen.widgets) {
            if (widget.order >= floor_ && !hidden(screen, widget.node, widget.order, widget.box))
                widgets_.push_back(&widget);
        }
    }

    void textsInTheirBoxes() {
        for (const DrawnText* text : texts_) {
            if (text->spills)
                add("text runs outside its box", *text->node, text->box);
            else if (text->clipped)
                add("text is cut off", *text->node, text->ink);
        }
    }

    void textsApart() {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            for (std::size_t j = i + 1; j < texts_.size(); ++j) {
                if (inkOverlaps(*texts_[i], *texts_[j]))
                    add("texts overlap", *texts_[i]->node, texts_[i]->ink, texts_[j]->node,
                        texts_[j]->ink);
            }
        }
    }

    // A drawn widget over a text that is not its own label.
    void widgetsOffTexts() {
        for (const DrawnWidget* widget : widgets_) {
            if (!widget->drawn)
                continue;
            for (const DrawnText* text : texts_) {
                if (widget->order > text->order && !within(text->node, widget->node) &&
                    inkTouches(text->glyphs, widget->box))
                    add("a widget covers a text", *widget->node, widget->box, text->node,
                        text->ink);
            }
        }
    }

    // A drawn widget over part of another drawn one: a tap on that part reaches the wrong one.
    // A clear hit area (a panel that takes a tap anywhere) may hold buttons of its own.
    void widgetsApart() {
        for (const DrawnWidget* over : widgets_) {
            if (!over->drawn)
                continue;
            for (const DrawnWidget* under : widgets_) {
                if (under->drawn && over->order > under->order &&
                    !within(over->node, under->node) && !within(under->node, over->node) &&
                    overlaps(shrunk(over->box, kTouch), under->box) &&
                    !encloses(over->box, under->box))
                    add("a widget lies over another widget", *over->node, over->box, under->node,
                        under->box);
            }
        }
    }

    // A tap on a widget's centre reaches it. Something covering the whole of it is a cover
    // the screen puts over everything (a popup's backdrop), not a fault of the layout.
    void widgetCentresFree() {
        const auto* pointer = world_.findSystem<engine::PointerSystem>();
        if (!pointer)
            return;
        for (const DrawnWidget* widget : widgets_) {
            const Node* hit = pointer->hitTest(engine::PointerSystem::centreOf(*widget->node));
            if (!hit || within(hit, widget->node))
                continue;
            const Node* catcher = widgetAt(hit);
            if (within(widget->node, catcher))
                continue;
            const Rect cover = catcher->localToWorld().bounds(catcher->localRect());
            if (encloses(cover, widget->box))
                continue;
            add("a tap on a widget's centre lands on another node", *widget->node, widget->box,
                catcher, cover);
        }
    }

    // A widget the player cannot see for a cover drawn over it (a curtain, a popup's card, a
    // loading picture) must not take a tap either: the cover catches it.
    void coversCatchTaps() {
        const auto* pointer = world_.findSystem<engine::PointerSystem>();
        if (!pointer)
            return;
        for (const DrawnWidget& widget : screen_.widgets) {
            if (widget.order < floor_ || !hidden(screen_, widget.node, widget.order, widget.box))
                continue;
            const Node* hit = pointer->hitTest(engine::PointerSystem::centreOf(*widget.node));
            if (hit && within(hit, widget.node))
                add("a widget under a cover takes taps", *widget.node, widget.box);
        }
    }

    void picturesThere(const std::function<bool(const std::string&)>& exists) {
        for (const DrawnImage& image : screen_.images) {
            if (!image.picture.empty() && image.alpha > 0 && image.order >= floor_ &&
                !hidden(screen_, image.node, image.order, image.box) && !exists(image.picture))
                add("picture '" + image.picture + "' is missing", *image.node, image.box);
        }
    }

  private:
    void add(const std::string& what, const Node& first, const Rect& firstBox,
             const Node* second = nullptr, const Rect& secondBox = {}) {
        problems_.push_back(LayoutProblem{world_.screenName(), what, first.path(),
                                          second ? second->path() : "", firstBox, secondBox, ""});
    }

    // The last cover over the whole canvas that catches taps (a popup's backdrop): what lies
    // under it is out of the player's reach, whatever shows through.
    static DrawOrder modalFloor(const engine::World& world, const OnScreen& screen) {
        const engine::Vec2 size = world.canvasSize();
        const Rect canvas{0, 0, size.x, size.y};
        DrawOrder floor{};
        for (const DrawnImage& image : screen.images) {
            if (image.catchesTaps && encloses(image.box, canvas) && image.order > floor)
                floor = image.order;
        }
        return floor;
    }

    const engine::World& world_;
    const OnScreen& screen_;
    std::vector<LayoutProblem>& problems_;
    DrawOrder floor_;
    std::vector<const DrawnText*> texts_;
    std::vector<const DrawnWidget*> widgets_;
};

}  // namespace

std::string LayoutProblem::describe() const {
    std::string text = screen + ": " + what + ": " + first + " " + boxText(firstBox);
    if (!second.empty())
        text += " / " + second + " " + boxText(secondBox);
    if (!picture.empty())
        text += " (" + picture + ")";
    return text;
}

std::vector<LayoutProblem> LayoutCheck::check(const engine::World& world, const OnScreen& screen) {
    std::vector<LayoutProblem> problems;
    Checker checker(world, screen, problems);
    checker.textsInTheirBoxes();
    checker.textsApart();
    checker.widgetsOffTexts();
    checker.widgetsApart();
    checker.widgetCentresFree();
    checker.coversCatchTaps();
    checker.picturesThere([this](const std::string& picture) { return pictureExists(picture); });
    return problems;
}

bool LayoutCheck::pictureExists(const std::string& picture) {
    auto it = found_.find(picture);
    if (it == found_.end()) {
        const engine::PictureFiles files = pictures_(picture);
        it = found_.emplace(picture, !files.file.empty() || !files.fallback.empty()).first;
    }
    return it->second;
}

}  // namespace playthrough
