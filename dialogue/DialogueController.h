#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogue/ConversationRunner.h"
#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueState.h"
#include "dialogue/DialogueUI.h"
#include "dialogue/ScriptEngine.h"
#include "dialogue/Sequencer.h"
#include "dialogue/save/SaveSlots.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace dialogue {

// The dialogue engine of the running game: the database, the running state, the script
// interpreter, the sequencer and the conversation runner, on a node that survives screen
// changes. The first live controller is the instance; a later copy (arriving with the next
// screen) destroys its own node, and when it names another conversation set the live one
// takes that set over: values both sets declare keep their running values, the rest start
// from the new set's files. The stage-select screen finds it by kind
// (world.findComponent<DialogueController>()) and destroys it, so the next stage visit starts
// from the database's initial values.
//
// Layout fields: conversations (the folder of conversation files, below the content root or
// absolute; "conversations" by default), conversationFiles (the files this screen plays, by
// name in that folder: [stage1-1]; with the folder's shared.yaml they are the screen's set,
// and "reset the database" brings back exactly that set's initial values; none: the whole
// folder is one set), infoLogging, instructionBudget.
// Operations: StartConversation(title), StopConversation, ResetDatabase, SaveSlot(n),
// LoadSlot(n), DeleteSlot(n).
//
// The script functions and sequencer commands the game offers come from its World's
// ScriptRegistry. Script functions it offers to conversations itself:
//   ShowAlert(text, seconds)                  the interface's timed alert
//   SendMessage(node, operation[, argument])  an operation of a component on that node
class DialogueController : public engine::Component {
    ENGINE_COMPONENT(DialogueController)
  public:
    DialogueController();
    ~DialogueController() override;

    // The live controller, or null.
    static DialogueController* instance();

    std::string conversations = "conversations";
    std::vector<std::string> conversationFiles;
    // Whether the engine writes informational lines (conversation starts, lines, renames).
    bool infoLogging = false;
    int instructionBudget = 1'000'000;

    // The set the fields name, with the folder resolved against the content root.
    ConversationSet conversationSet() const;
    // Loads the screen's conversations into the shared library while the screen is prepared.
    std::function<void()> workAhead() const override;

    const DialogueDatabase& database();
    DialogueState& state();
    ScriptEngine& scripts();
    Sequencer& sequencer();
    ConversationRunner& runner();

    // Starts a conversation by title; without nodes it has no participants on screen.
    bool startConversation(const std::string& title, engine::Node* actor = nullptr,
                           engine::Node* conversant = nullptr);
    void stopConversation();
    // Reads the conversation files again (they were edited while the game runs) and goes on
    // where the player is (ConversationRunner::useDatabase).
    void reloadConversations();
    // Variables, quests and actor fields back to the database's initial values.
    void resetDatabase();

    // Save slots in the game's database (the one of the installed preferences store).
    bool saveToSlot(int slot);
    SaveSlots::LoadResult loadFromSlot(int slot);
    bool deleteSlot(int slot);

    // The dialogue interface lines and menus go to: the first active one on screen (kept
    // while it stays active).
    DialogueUI* currentInterface();

    // Shows a text on the interface's alert panel for `seconds`; logged when there is none.
    void showAlert(const std::string& text, float seconds);

  protected:
    void onCreate() override;
    void onUpdate(const engine::FrameTime& time) override;
    void onDestroy() override;

  private:
    struct Parts;

    Parts& parts();
    void takeOverSet(const DialogueController& arriving);
    void startConversationByTitle(const std::string& title);
    void saveSlotOp(int slot) { saveToSlot(slot); }
    void loadSlotOp(int slot) { loadFromSlot(slot); }
    void deleteSlotOp(int slot) { deleteSlot(slot); }
    void registerScriptFunctions(ScriptEngine& scripts);
    void releaseParts();
    void connectInterface(ConversationRunner& runner);

    std::unique_ptr<Parts> parts_;
    engine::Handle<engine::Component> interface_;
    bool duplicate_ = false;
};

}  // namespace dialogue
