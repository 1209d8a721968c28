#pragma once

#include <vector>

#include "dialogue/Response.h"
#include "dialogue/Subtitle.h"

namespace engine {
class Node;
}

namespace dialogue {

// Components on a conversation's participant nodes (and on the dialogue controller's node)
// that inherit this hear the conversation: when it starts, each line about to be shown, each
// response menu, and its end. `actor` is the node of the conversation's actor.
class ConversationListener {
  public:
    virtual ~ConversationListener() = default;

    virtual void onConversationStart(engine::Node* actor) { (void)actor; }
    virtual void onConversationLine(const Subtitle& subtitle) { (void)subtitle; }
    virtual void onConversationResponseMenu(const std::vector<Response>& responses) {
        (void)responses;
    }
    virtual void onConversationEnd(engine::Node* actor) { (void)actor; }
};

}  // namespace dialogue
