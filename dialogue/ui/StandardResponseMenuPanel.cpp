/*
 * Builds a menu by copying a template button for each response and keeps handles to the copies. A
 * click comes back from the button through choose, which closes the menu and then hands the
 * response to the controller's runner. Showing and hiding both begin by clearing the previous
 * copies, so buttons_ describes only the latest menu.
 */
#include "dialogue/ui/StandardResponseMenuPanel.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace dialogue {

const engine::ComponentType& StandardResponseMenuPanel::Type() {
    static const engine::ComponentType type = [] {
        auto builder = engine::describe<StandardResponseMenuPanel>("StandardResponseMenuPanel");
        declareMenuPanelFields(builder);
        return engine::ComponentType(builder);
    }();
    return type;
}
ENGINE_REGISTER_COMPONENT(StandardResponseMenuPanel);

void StandardResponseMenuPanel::showResponses(const std::vector<Response>& responses,
                                              engine::Node* target) {
    // Runs before the template check, so the previous buttons go even when no new menu can be
    // built.
    clearButtons();
    StandardResponseButton* original = buttonTemplate.get();
    if (!original) {
        engine::Log::error(node()->path() + " StandardResponseMenuPanel: 沒有回應按鈕範本");
        return;
    }
    node()->setActive(true);
    // Without a button parent the copies become siblings of the template.
    engine::Node* parent = buttonParent ? buttonParent.get() : original->node()->parent();
    for (std::size_t i = 0; i < responses.size(); ++i) {
        engine::Node* copy = world()->instantiate(*original->node(), parent);
        // Copies of a template named "Button" are called "Button 0", "Button 1" and so on,
        // matching the response index.
        copy->setName(original->node()->name() + " " + std::to_string(i));
        // The template is kept hidden, so its copy has to be activated explicitly.
        copy->setActive(true);
        auto* button = copy->getComponent<StandardResponseButton>();
        buttons_.emplace_back(button);
        SetResponseButton(button, responses[i], target, static_cast<int>(i));
    }
}

void StandardResponseMenuPanel::SetResponseButton(StandardResponseButton* button,
                                                  const Response& response, engine::Node* target,
                                                  int) {
    button->setResponse(response, target, this);
}

void StandardResponseMenuPanel::hide() {
    clearButtons();
    node()->setActive(false);
}

bool StandardResponseMenuPanel::isShowing() const {
    return node()->activeInHierarchy();
}

std::vector<StandardResponseButton*> StandardResponseMenuPanel::buttons() const {
    std::vector<StandardResponseButton*> out;
    for (const auto& b : buttons_) {
        // A handle whose button is gone is skipped, so the result can be shorter than the list of
        // responses.
        if (b)
            out.push_back(b.get());
    }
    return out;
}

// Hiding comes first, since hiding after the runner's step would also close a menu which that step
// had opened here. `response` can be the clicked button's own member; it outlives hide() because
// destroyed nodes are removed only at the end of the frame.
void StandardResponseMenuPanel::choose(const Response& response) {
    hide();
    if (DialogueController* controller = DialogueController::instance())
        controller->runner().choose(response);
}

// Old buttons are hidden at once and removed at the end of the frame.
void StandardResponseMenuPanel::clearButtons() {
    for (const auto& b : buttons_) {
        if (StandardResponseButton* button = b.get()) {
            button->node()->setActive(false);
            button->node()->destroy();
        }
    }
    buttons_.clear();
}

}  // namespace dialogue
