/*
 * Builds a small fixed node tree in code, a canvas with a background picture and a title as its
 * children, and gives the caller ownership of its root. A name other than 000_MainScene yields
 * null and a reason in error.
 */
#include "app/PlaceholderScreen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Anchors at 0 and 1 with a zero sizeDelta tie the node to its parent's edges, so no size is
// written down for it.
void stretch(engine::Node& node) {
    engine::RectTransform& r = node.rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {};
}

}  // namespace

std::unique_ptr<engine::Node> PlaceholderScreen::build(engine::World& world,
                                                       const std::string& name,
                                                       std::string& error) {
    if (name != "000_MainScene") {
        error = "no screen '" + name + "' in the built-in placeholder";
        return nullptr;
    }
    // Only holder is returned, so whatever belongs to the screen has to hang from it.
    auto holder = std::make_unique<engine::Node>(world, name);
    engine::Node* canvas = holder->addChild("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::Node* background = canvas->addChild("Background");
    stretch(*background);
    background->addComponent<engine::Image>()->setPicture("Background/main_bg_0");
    engine::Node* title = canvas->addChild("Title");
    title->setSize({1000, 300});
    title->setAnchoredPosition({0, 400});
    auto* text = title->addComponent<engine::Text>();
    text->setText("菜鳥調查員事件簿");
    text->setFontSize(110);
    text->setAlignment(engine::TextAlign::MiddleCenter);
    text->setColor({0.98f, 0.94f, 0.84f, 1});
    return holder;
}

}  // namespace app
