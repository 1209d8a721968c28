#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/DialogueDatabase.h"
#include "dialogue/DialogueState.h"
#include "game/validate/StageScreens.h"

namespace game {

// The variable store and the quest states at one moment of a walk; a save slot holds as much.
struct WalkState {
    dialogue::DialogueState::Table variables;
    dialogue::DialogueState::QuestTable quests;
};

// How a quiz is answered during a walk: the quest state each note of the chapter gets.
using NoteAnswers = std::function<dialogue::QuestState(int note)>;

// Where one path of a walk stops.
struct WalkEnd {
    enum class Kind {
        Reward,   // the reward panel opens (or a trigger hands over to the next screen)
        Report,   // the presentation curtain opens the case report
        Stopped,  // the conversation ends without either: a dead end for a stage
    };
    Kind kind = Kind::Stopped;
    std::string where;  // entryPlace of the entry it stops at
    WalkState state;
};

struct WalkResult {
    std::vector<WalkEnd> ends;  // each distinct end and state once, in the order found
    bool cut = false;           // there were more paths than the walk follows
};

// Plays a stage's conversations from the content alone, every way a player can: every choice
// of every response menu, the links whose conditions hold taken as the dialogue engine takes
// them. Conditions and scripts run for real on the walk's own variables and quests; the game's
// functions they call do nothing but are noted, so that the walk knows when a script opens
// the notebook (DoNote(), or SendMessage(node, "DoNote")), opens the case report
// (transitionAnim("P")) or hands over to a dialogue trigger (SendMessage(node, "Use")).
// A quiz answers the note set the variable "NoteNumber" chooses by `answers`, then the
// notebook's trigger plays its conversation, as when the notebook closes.
class ConversationWalk {
  public:
    ConversationWalk(const StageScreen& screen, const dialogue::DialogueDatabase& db);
    ~ConversationWalk();
    ConversationWalk(const ConversationWalk&) = delete;
    ConversationWalk& operator=(const ConversationWalk&) = delete;

    // The state the stage starts in on a fresh install: the set's declared initial values.
    WalkState initialState() const;

    // Every path from the start of the conversation with this title; no ends when the set
    // has no such conversation.
    WalkResult walk(const std::string& title, const WalkState& from, const NoteAnswers& answers);

    bool hasConversation(const std::string& title) const;

    // The conversation the screen's trigger plays when it opens; empty when there is none.
    std::string startingConversation() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace game
