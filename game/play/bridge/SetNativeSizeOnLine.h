#pragma once

#include <string>

#include "dialogue/ConversationListener.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace dialogue {
class StandardDialogueInterface;
}

namespace game {

// Sizes the speaker's portrait to its picture on every line, at the canvas's reference pixels
// per unit, and moves the NPC portrait left while a picture wider than 500 pixels shows, so a
// wide portrait stays on screen. Sits on the stage screen's node of the conversation's actor,
// where conversation events arrive: the shift it remembers belongs to that screen's portrait.
class SetNativeSizeOnLine : public engine::Component, public dialogue::ConversationListener {
    ENGINE_COMPONENT(SetNativeSizeOnLine)
  public:
    // Wider than this a portrait is shifted; narrower it goes back.
    static constexpr float kWidePortrait = 500;
    // The width of the portrait frame, in canvas units, that a wide portrait is centred on.
    static constexpr float kPortraitFrame = 389;

    // The standard interface of the running conversation; empty switches the sizing off.
    engine::Handle<dialogue::StandardDialogueInterface> ui;
    float canvasPPU = -1;
    bool isSubNPC = false;
    bool isSubPC = true;
    float sub = 0;
    float width = 0;
    std::string CH_name;

    void onConversationStart(engine::Node* actor) override;
    void onConversationLine(const dialogue::Subtitle& subtitle) override;
};

}  // namespace game
