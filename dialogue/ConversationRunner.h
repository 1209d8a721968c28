#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/CharacterInfo.h"
#include "dialogue/ConversationListener.h"
#include "dialogue/DialogueDatabase.h"
#include "dialogue/Response.h"
#include "dialogue/Subtitle.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace dialogue {

class DialogueState;
class ScriptEngine;
class Sequencer;

// Plays one conversation at a time.
//
// Reaching an entry runs its script, then plays its sequence (a sequence still waiting when
// the conversation moves on is finished at once). An entry with text is shown as a line and
// waits for continueLine(); one without text passes straight on. Moving on from an entry
// looks at its links in order, keeping those whose conditions hold: the first that leads to
// a non-player entry is taken; otherwise the player entries become the response menu, except
// a single one without menu text, which is taken as the player's line. With nothing left the
// conversation ends.
class ConversationRunner {
  public:
    enum class Phase { Idle, Line, Menu };

    ConversationRunner(std::shared_ptr<const DialogueDatabase> database, DialogueState& state,
                       ScriptEngine& scripts, Sequencer& sequencer);

    // Starts the conversation with this title; one that is running ends first. False (logged)
    // when there is no such conversation or it has no entries.
    bool start(std::string_view title, engine::Node* actor, engine::Node* conversant);
    // Starts the conversation with this title again at one of its entries, where an earlier
    // visit left it: the entry's script is not run again (the restored state already holds
    // what it did), its sequence plays and its line shows; a silent entry moves straight on.
    // The entry may belong to another conversation the first one linked to. False (logged)
    // when there is no such conversation.
    bool resume(std::string_view title, const DialogueEntry& entry, engine::Node* actor,
                engine::Node* conversant);
    void stop();
    // The conversations were read again: the running one goes on in the new database at the
    // same entry id, or at the nearest earlier id of its conversation when that one is gone
    // (its line or menu shown again, its script not run again). A conversation whose title
    // is gone ends. Nothing happens when none runs.
    void useDatabase(std::shared_ptr<const DialogueDatabase> database);
    // The entry the conversation stands at (its line, or the one whose responses show).
    const DialogueEntry* currentEntry() const { return isActive() ? entry_ : nullptr; }

    bool isActive() const { return phase_ != Phase::Idle; }
    Phase phase() const { return phase_; }
    const Conversation* conversation() const { return conversation_; }
    // The line on screen; null unless the phase is Line.
    const Subtitle* currentLine() const { return phase_ == Phase::Line ? &line_ : nullptr; }
    // The offered responses; empty unless the phase is Menu.
    const std::vector<Response>& responses() const { return responses_; }

    void continueLine();
    // Takes one of the offered responses; false when it is not one of them.
    bool choose(const Response& response);

    // The running conversation's character info for an actor; null when the actor has not
    // taken part yet or no conversation runs.
    CharacterInfo* characterInfo(int actorId);
    engine::Node* actorNode() const { return actorNode_.get(); }
    engine::Node* conversantNode() const { return conversantNode_.get(); }

    // Conversation listeners on this node hear every conversation too.
    void setOwnerNode(engine::Node* node) { ownerNode_ = node; }

    engine::Event<engine::Node*> started;
    engine::Event<const Subtitle&> lineShown;
    engine::Event<const std::vector<Response>&> menuShown;
    engine::Event<engine::Node*> ended;

  private:
    // Makes the conversation the running one and tells everyone; false when a listener
    // started or stopped a conversation meanwhile.
    bool begin(const Conversation& conversation, engine::Node* actor, engine::Node* conversant);
    void goTo(const DialogueEntry* entry);
    void showAgain(const DialogueEntry& entry);
    // Runs the entry's script and sequence; false when that started or stopped a conversation.
    bool reach(const DialogueEntry& entry);
    // The entry to move to after `from`, or null after showing a menu or ending.
    const DialogueEntry* nextAfter(const DialogueEntry& from);
    void showLine(const DialogueEntry& entry);
    void end();
    CharacterInfo& infoFor(int actorId);
    std::string where(const DialogueEntry& entry, std::string_view part) const;
    template <class Call>
    void notifyListeners(Call call);

    std::shared_ptr<const DialogueDatabase> database_;
    DialogueState& state_;
    ScriptEngine& scripts_;
    Sequencer& sequencer_;
    Phase phase_ = Phase::Idle;
    const Conversation* conversation_ = nullptr;
    const DialogueEntry* entry_ = nullptr;
    Subtitle line_;
    std::vector<Response> responses_;
    std::map<int, CharacterInfo> characters_;
    engine::Handle<engine::Node> actorNode_;
    engine::Handle<engine::Node> conversantNode_;
    engine::Handle<engine::Node> ownerNode_;
    int sequenceId_ = 0;
    // Grows whenever a conversation starts or stops, so a step interrupted by a script or a
    // listener that did so can tell and give up.
    std::uint64_t generation_ = 0;
};

}  // namespace dialogue
