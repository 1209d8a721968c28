/*
 * Runs the parts that are set, in order, through the live DialogueController. Without one, the
 * sequence and conversation are skipped with one logged error, while the bound actions and the
 * screen load still happen.
 */
#include "dialogue/DialogueActions.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace dialogue {

void DialogueActions::performActions(engine::Component& self) const {
    // A copy: an action may change this component's actions while they run.
    const std::vector<engine::BoundAction> bound = actions;
    for (const engine::BoundAction& action : bound)
        action.invoke();
    // Looked up after the actions have run, so a controller that one of them creates or removes is
    // taken into account.
    DialogueController* controller = DialogueController::instance();
    const std::string where = self.node()->path() + " " + self.type().name;
    if ((!sequence.empty() || !conversation.empty()) && !controller) {
        engine::Log::error(where + ": 沒有對話控制器，無法執行序列或對話");
    } else {
        if (!sequence.empty())
            controller->sequencer().play(sequence, where);
        if (!conversation.empty()) {
            engine::Node* with = conversant ? conversant.get() : self.node();
            controller->startConversation(conversation, actor.get(), with);
        }
    }
    if (!screen.empty())
        self.world()->loadScreen(screen);
}

}  // namespace dialogue
