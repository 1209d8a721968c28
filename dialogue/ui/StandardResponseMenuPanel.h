#pragma once

#include <vector>

#include "dialogue/Response.h"
#include "dialogue/ui/StandardResponseButton.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"

namespace dialogue {

// The response menu: for each offered response it copies the button template under the
// button parent and sets the copy up through SetResponseButton, which game menus override
// (calling this one first for the standard set-up). The panel shows and hides its own node.
// Layout fields: buttonTemplate (a hidden StandardResponseButton), buttonParent.
class StandardResponseMenuPanel : public engine::Component {
    ENGINE_COMPONENT(StandardResponseMenuPanel)
  public:
    engine::Handle<StandardResponseButton> buttonTemplate;
    engine::Handle<engine::Node> buttonParent;

    void showResponses(const std::vector<Response>& responses, engine::Node* target);
    void hide();
    bool isShowing() const;
    // The buttons of the menu on screen, in response order.
    std::vector<StandardResponseButton*> buttons() const;

    // Sets up one button: `buttonNumber` counts from 0 in menu order; `target` is the
    // participant the player answers. The name is the one the game's menus override.
    virtual void SetResponseButton(StandardResponseButton* button, const Response& response,
                                   engine::Node* target, int buttonNumber);

    // Closes the menu and takes the response in the running conversation.
    void choose(const Response& response);

  protected:
    template <class C>
    static void declareMenuPanelFields(engine::ComponentTypeBuilder<C>& builder) {
        builder.field("buttonTemplate", &StandardResponseMenuPanel::buttonTemplate)
            .field("buttonParent", &StandardResponseMenuPanel::buttonParent)
            .op("Hide", &StandardResponseMenuPanel::hide);
    }

  private:
    void clearButtons();

    std::vector<engine::Handle<StandardResponseButton>> buttons_;
};

}  // namespace dialogue
