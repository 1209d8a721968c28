/*
 * Connects one engine button to one dialogue response. setResponse stores the response with its
 * menu and shows the label; a click, subscribed to while the component is enabled, runs choose,
 * which passes the response back to the menu panel.
 */
#include "dialogue/ui/StandardResponseButton.h"

#include "dialogue/ui/StandardResponseMenuPanel.h"
#include "engine/core/Node.h"

namespace dialogue {

const engine::ComponentType& StandardResponseButton::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<StandardResponseButton>("StandardResponseButton");
        declareResponseButtonFields(builder);
        return engine::ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(StandardResponseButton);

engine::Button* StandardResponseButton::theButton() const {
    // The field wins over a Button on this node; with neither, the result may be null and onEnable
    // subscribes to nothing.
    if (engine::Button* b = button.get())
        return b;
    return node()->getComponent<engine::Button>();
}

void StandardResponseButton::onEnable() {
    if (engine::Button* b = theButton())
        clicks_ = engine::Subscription(b->clicked, [this] { choose(); });
}

void StandardResponseButton::setResponse(const Response& response, engine::Node* target,
                                         StandardResponseMenuPanel* menu) {
    response_ = response;
    target_ = target;
    menu_ = menu;
    if (engine::Text* text = label.get())
        text->setText(response.text);
}

void StandardResponseButton::choose() {
    // Without a menu or a destination the click does nothing, and the menu stays open.
    if (StandardResponseMenuPanel* panel = menu_.get(); panel && response_.destination)
        panel->choose(response_);
}

}  // namespace dialogue
