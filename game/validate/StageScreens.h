#pragma once

#include <array>
#include <string>
#include <vector>

#include "dialogue/ContentValidator.h"
#include "engine/layout/LayoutScan.h"

namespace game {

// One question of a notebook's note set: its quesNum (1-based within the chapter) and where
// it is written; `number` is 0 when the question does not say.
struct NoteQuestion {
    int number = 0;
    std::string where;  // "screens/stage2-1.yaml:27"
};

// A conversation a dialogue trigger of the screen starts, and where it names it: the node the
// trigger is on and when it fires ("Start" when the screen opens, "Use" when it is used).
struct StartedConversation {
    std::string title;
    std::string where;
    std::string node;
    std::string trigger;
    bool onNotebook = false;  // the node holds the NoteController: it plays when a quiz closes
};

// What the story checks need of a stage screen, read from its layout: the stage it plays
// (its LoadButton's chapter and stage), the notebook's two note sets (its NoteController's
// QuestionRoot and QuestionRoot1, questions in child order), the conversations its dialogue
// triggers start, the reward panel's node name and the conversation set it plays.
struct StageScreen {
    const engine::ScannedLayout* layout = nullptr;
    int chapter = 0;
    int stage = 0;
    std::string where;  // the LoadButton's chapter field
    std::array<std::vector<NoteQuestion>, 2> noteSets;
    // A child of a note set without a QuestionController: the notebook does not ask it.
    std::vector<std::string> notQuestions;
    std::vector<StartedConversation> started;
    std::string rewardPanel;
    const dialogue::NamedConversationSet* set = nullptr;

    std::string file() const { return layout->file; }
    std::string label() const { return std::to_string(chapter) + "-" + std::to_string(stage); }
};

// Every screen with a LoadButton that names its chapter and stage, in screen order.
std::vector<StageScreen> stageScreens(const std::vector<engine::ScannedLayout>& layouts,
                                      const std::vector<dialogue::NamedConversationSet>& sets);

// The node at a slash-separated path from the screen's top nodes; null when there is none.
const engine::ScannedNode* nodeAt(const engine::ScannedLayout& layout, const std::string& path);

// Whether the screen has a node of this name anywhere (as the sequencer finds one).
bool hasNodeNamed(const engine::ScannedLayout& layout, const std::string& name);

}  // namespace game
