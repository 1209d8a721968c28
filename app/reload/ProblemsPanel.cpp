/*
 * Lists problems on a band hung from the top of the screen, and takes it down on a tap or a call
 * to dismiss. show builds a fresh node tree each time, and node_ refers to its root, so at most
 * one panel is tracked.
 */
#include "app/reload/ProblemsPanel.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Above every canvas the game's screens use.
constexpr int kOnTop = 32000;
// The most problems listed; the rest are in the log.
constexpr std::size_t kMostShown = 12;

// With 15 problems, the first 12 are listed and the last line counts the other 3.
std::string listed(const std::vector<std::string>& problems) {
    std::string text = "內容沒有重新載入（點一下關閉）：";
    for (std::size_t i = 0; i < problems.size() && i < kMostShown; ++i)
        text += "\n" + problems[i];
    if (problems.size() > kMostShown)
        text += "\n… " + std::to_string(problems.size() - kMostShown) + " more in the log";
    return text;
}

}  // namespace

void ProblemsPanel::show(const std::vector<std::string>& problems) {
    dismiss();
    engine::Node* top = world_.createNode(kNodeName);
    world_.makePersistent(top);
    top->addComponent<engine::Canvas>()->setSortingOrder(kOnTop);
    engine::Node* band = world_.createNode("Band", top);
    // Anchored to both top corners with the pivot on the top edge: as wide as the canvas, 900
    // units down.
    band->rect().anchorMin = {0, 1};
    band->rect().anchorMax = {1, 1};
    band->rect().pivot = {0.5f, 1};
    band->rect().sizeDelta = {0, 900};
    band->addComponent<engine::Image>()->setColor({0.1f, 0.02f, 0.02f, 0.92f});
    engine::Button* button = band->addComponent<engine::Button>();
    // The handler compares its own panel with the current one, so a click from a replaced panel
    // can't close its successor.
    const engine::Handle<engine::Node> self(top);
    button->clicked.subscribe([this, self] {
        if (self && node_.get() == self.get())
            dismiss();
    });
    engine::Node* label = world_.createNode("Text", band);
    label->rect().anchorMin = {0, 0};
    label->rect().anchorMax = {1, 1};
    label->rect().sizeDelta = {-60, -60};
    auto* text = label->addComponent<engine::Text>();
    text->setText(listed(problems));
    text->setFontSize(34);
    text->setWrap(true);
    text->setAlignment(engine::TextAlign::UpperLeft);
    text->setColor({1, 0.85f, 0.8f, 1});
    node_ = engine::Handle<engine::Node>(top);
}

void ProblemsPanel::dismiss() {
    // The handle is empty before the first show and after a dismiss, so repeated calls do nothing.
    if (node_)
        node_->destroy();
    node_ = {};
}

}  // namespace app
