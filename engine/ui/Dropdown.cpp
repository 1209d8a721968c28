/*
 * Keeps a chosen index into a list of texts and builds a temporary node tree to pick from. A tap
 * leads to open, which has buildList and addOption create the blocker and one button per option; a
 * row's button calls pick, which closes the list and passes its index to setValue. Both setters go
 * through set, which clamps, refreshes the caption and then notifies if asked. list_ is the only
 * record of whether the list is open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kLabelInset = 20;

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

const ComponentType& Dropdown::Type() {
    static const ComponentType type = [] {
        auto builder = describe<Dropdown>("Dropdown");
        declareSelectableFields(builder);
        builder.field("options", &Dropdown::options_)
            .field("value", &Dropdown::value_)
            .field("captionText", &Dropdown::captionText_)
            .field("itemHeight", &Dropdown::itemHeight_)
            .field("fontSize", &Dropdown::fontSize_)
            .field("listColor", &Dropdown::listColor_)
            .field("selectedColor", &Dropdown::selectedColor_)
            .field("textColor", &Dropdown::textColor_)
            .field("onValueChanged", &Dropdown::onValueChanged_)
            .op("SetValue", &Dropdown::setValue)
            .op("Open", &Dropdown::open)
            .op("Close", &Dropdown::close);
        return ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(Dropdown);

void Dropdown::onEnable() {
    const int clamped = clampValue(value_);
    if (clamped != value_) {
        // The message needs the value as loaded, so it is written before value_ is overwritten.
        Log::warning("drop-down '" + node()->path() + "': value " + std::to_string(value_) +
                     " is not one of its " + std::to_string(options_.size()) +
                     " options; it shows option " + std::to_string(clamped));
        value_ = clamped;
    }
    refreshCaption();
}

// An open list is closed first because its rows carry the indices and texts of the old options.
// The value is clamped without telling listeners: with value 4 and three new options it silently
// becomes 2.
void Dropdown::setOptions(std::vector<std::string> options) {
    close();
    options_ = std::move(options);
    value_ = clampValue(value_);
    refreshCaption();
}

void Dropdown::setValue(int value) {
    set(value, true);
}

void Dropdown::setValueWithoutNotify(int value) {
    set(value, false);
}

int Dropdown::clampValue(int value) const {
    // The inner max keeps the upper bound from dropping to -1 when there are no options, which
    // std::clamp does not allow; an empty list gives 0.
    return std::clamp(value, 0, std::max(0, static_cast<int>(options_.size()) - 1));
}

void Dropdown::set(int value, bool notify) {
    const int v = clampValue(value);
    // Choosing the current option again notifies nobody.
    if (v == value_)
        return;
    value_ = v;
    refreshCaption();
    if (!notify)
        return;
    // The loop runs over a copy, so it stays valid if onValueChanged_ changes while an action
    // runs.
    const std::vector<BoundAction> actions = onValueChanged_;
    for (const BoundAction& action : actions)
        action.invoke();
    valueChanged.raise(value_);
}

void Dropdown::refreshCaption() {
    Text* caption = captionText_.get();
    if (!caption)
        return;
    // With no options value_ is 0 and still out of range, so the caption is emptied.
    const bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
    caption->setText(valid ? options_[static_cast<std::size_t>(value_)] : std::string());
}

void Dropdown::open() {
    if (isOpen() || options_.empty() || !isInteractable())
        return;
    list_ = Handle<Node>(buildList());
}

void Dropdown::close() {
    Node* list = list_.get();
    // Cleared before the teardown, so isOpen() is already false while the list's nodes are
    // switched off and destroyed.
    list_.reset();
    if (!list)
        return;
    // Switched off at once so later taps of this frame go to what lies below.
    list->setActive(false);
    list->destroy();
}

void Dropdown::pick(int index) {
    // Closing comes first, so listeners told of the new value find the drop-down closed and can
    // open it again.
    close();
    setValue(index);
}

// The list is a top node of its own: a see-through blocker over the whole screen that closes
// the list when tapped, holding the column of options.
Node* Dropdown::buildList() {
    Node* root = world()->createNode(node()->name() + " list");
    auto* canvas = root->addComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kListSortingOrder);
    // Alpha 0 keeps the image out of the draw list, yet it still catches taps, since the hit test
    // looks at the rectangle and raycastTarget but not at the colour.
    root->addComponent<Image>()->setColor({0, 0, 0, 0});
    // The list is not a child of this node, so its buttons hold a handle and check it rather than
    // rely on the drop-down still being there.
    Handle<Dropdown> self(this);
    root->addComponent<Button>()->addClickAction([self] {
        if (self)
            self->close();
    });

    const Affine toWorld = node()->localToWorld();
    const Rect own = node()->localRect();
    // The list lies outside this node's hierarchy, so sizes are measured in world units: a width
    // of 200 under a scale of 2 gives 400.
    const float width = length(toWorld.applyLinear({own.width, 0}));
    const float rowHeight =
        itemHeight_ > 0 ? itemHeight_ : length(toWorld.applyLinear({0, own.height}));
    const float height = rowHeight * static_cast<float>(options_.size());
    const Vec2 below = toWorld.apply({own.x + own.width * 0.5f, own.y});
    // The list fits below if its bottom edge stays at or above world y 0. With the lower edge at
    // 150 and three rows of 60, 150 - 180 is negative, so it opens upwards.
    const bool roomBelow = below.y - height >= 0;

    Node* column = root->addChild("Options");
    // The pivot is the edge that touches the drop-down: the top when the list hangs below, the
    // bottom when it stands above.
    column->rect().pivot = {0.5f, roomBelow ? 1.0f : 0.0f};
    column->setSize({width, height});
    const Vec2 anchor =
        roomBelow ? below : toWorld.apply({own.x + own.width * 0.5f, own.y + own.height});
    column->setWorldPosition({anchor.x, anchor.y, 0});
    for (int i = 0; i < static_cast<int>(options_.size()); ++i)
        addOption(*column, i, rowHeight);
    return root;
}

void Dropdown::addOption(Node& list, int index, float rowHeight) {
    Node* row = list.addChild("Option " + std::to_string(index));
    RectTransform& r = row->rect();
    // Rows stretch across the column and are measured down from its top edge, so row 2 at height
    // 60 sits at y -120.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {0, rowHeight};
    r.anchoredPosition = {0, -rowHeight * static_cast<float>(index)};
    row->addComponent<Image>()->setColor(index == value_ ? selectedColor_ : listColor_);
    Handle<Dropdown> self(this);
    row->addComponent<Button>()->addClickAction([self, index] {
        if (self)
            self->pick(index);
    });

    Node* label = row->addChild("Label");
    label->rect().anchorMin = {0, 0};
    label->rect().anchorMax = {1, 1};
    label->rect().sizeDelta = {-2 * kLabelInset, 0};
    auto* text = label->addComponent<Text>();
    text->setText(options_[static_cast<std::size_t>(index)]);
    text->setFontSize(fontSize_);
    text->setColor(textColor_);
    text->setAlignment(TextAlign::MiddleLeft);
    text->setWrap(false);
}

}  // namespace engine
