#pragma once

#include <string>
#include <vector>

#include "dialogue/Response.h"
#include "dialogue/Subtitle.h"

namespace engine {
class Node;
}

namespace dialogue {

// What the dialogue controller asks of the dialogue interface on screen. The standard
// interface implements it; a component of any kind that inherits it can stand in.
class DialogueUI {
  public:
    virtual ~DialogueUI() = default;

    virtual void openConversation() = 0;
    virtual void showSubtitle(const Subtitle& subtitle) = 0;
    // `target` is the participant the player answers (the conversant's node, if any).
    virtual void showResponses(const std::vector<Response>& responses, engine::Node* target) = 0;
    virtual void closeConversation() = 0;
    virtual void showAlert(const std::string& text, float seconds) = 0;
};

}  // namespace dialogue
