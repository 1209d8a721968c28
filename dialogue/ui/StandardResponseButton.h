#pragma once

#include "dialogue/Response.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace dialogue {

class StandardResponseMenuPanel;

// A button of the response menu, made from the menu's template. It shows its response's
// label and, when clicked, chooses that response. Game buttons extend it with fields of
// their own:
//   class MyResponseButton : public dialogue::StandardResponseButton { ... };
//   describe<MyResponseButton>("MyResponseButton") after declareResponseButtonFields(builder)
// Layout fields: button (the Button; the one on this node when not set), label.
class StandardResponseButton : public engine::Component {
    ENGINE_COMPONENT(StandardResponseButton)
  public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> label;

    const Response& response() const { return response_; }
    engine::Node* target() const { return target_.get(); }

    // The standard set-up: remembers the response and shows its label.
    void setResponse(const Response& response, engine::Node* target,
                     StandardResponseMenuPanel* menu);
    void choose();

  protected:
    template <class C>
    static void declareResponseButtonFields(engine::ComponentTypeBuilder<C>& builder) {
        builder.field("button", &StandardResponseButton::button)
            .field("label", &StandardResponseButton::label)
            .op("Choose", &StandardResponseButton::choose);
    }

    void onEnable() override;
    void onDisable() override { clicks_.reset(); }

  private:
    engine::Button* theButton() const;

    Response response_;
    engine::Handle<engine::Node> target_;
    engine::Handle<StandardResponseMenuPanel> menu_;
    engine::Subscription clicks_;
};

}  // namespace dialogue
