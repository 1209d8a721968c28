#include "game/play/shortcut/EntryJump.h"

#include <string>

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {
namespace {

// The stage's conversation starts within its first second or so (the save slot is read on
// the first frames); a stage whose conversation never starts gets a message, not a wait.
constexpr int kMostFramesWaited = 600;
// The stage starts its conversation and reads its save slot in its first frames; the jump
// comes after them, or they would take the conversation back.
constexpr int kSettleFrames = 12;

}  // namespace

const engine::ComponentType& EntryJump::Type() {
    static const engine::ComponentType type =
        engine::describe<EntryJump>("EntryJump").field("entry", &EntryJump::entry);
    return type;
}
ENGINE_REGISTER_COMPONENT(EntryJump);

void EntryJump::onUpdate(const engine::FrameTime&) {
    dialogue::DialogueController* talk = dialogue::DialogueController::instance();
    dialogue::ConversationRunner* runner = talk ? &talk->runner() : nullptr;
    ++framesWaited_;
    if (!runner || !runner->isActive() || !runner->conversation() ||
        framesWaited_ < kSettleFrames) {
        if (framesWaited_ > kMostFramesWaited) {
            engine::Log::warning("--entry " + std::to_string(entry) +
                                 ": the stage's conversation did not start");
            node()->destroy();
        }
        return;
    }
    const dialogue::Conversation* named =
        title.empty() ? runner->conversation() : talk->database().conversationByTitle(title);
    const dialogue::Conversation& running = named ? *named : *runner->conversation();
    if (values)
        talk->state().replace(values->variables(), values->quests(), values->actorFields());
    if (const dialogue::DialogueEntry* target = running.entry(entry)) {
        runner->resume(running.title, *target, runner->actorNode(), runner->conversantNode());
        engine::Log::info("stage opened at conversation '" + running.title + "' entry " +
                          std::to_string(entry));
    } else {
        engine::Log::warning("--entry " + std::to_string(entry) + ": conversation '" +
                             running.title + "' has no such entry; it plays from its start");
    }
    node()->destroy();
}

}  // namespace game
