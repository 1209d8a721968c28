#pragma once

#include <string>

#include "dialogue/DialogueUI.h"
#include "dialogue/ui/StandardAlertPanel.h"
#include "dialogue/ui/StandardResponseMenuPanel.h"
#include "dialogue/ui/StandardSubtitlePanel.h"
#include "engine/core/Component.h"

namespace dialogue {

// The standard dialogue interface, on the root of the default layout
// (content/screens/parts/dialogue_interface.yaml, root node "Dialogue UI"). While a
// conversation runs it shows the dialogue panel; a line goes to the NPC or the player
// subtitle panel by its speaker, and the NPC's line stays up under the response menu.
// A menu goes to responseMenu, unless alternateMenu and alternateMenuField are set and one of
// its responses leads to an entry whose field of that name holds a value: then to
// alternateMenu (the game's icon menu, chosen by the entries' "Icon" field).
// Layout fields: dialoguePanel, npcSubtitle, pcSubtitle, responseMenu, alternateMenu,
// alternateMenuField, alertPanel.
class StandardDialogueInterface : public engine::Component, public DialogueUI {
    ENGINE_COMPONENT(StandardDialogueInterface)
  public:
    engine::Handle<engine::Node> dialoguePanel;
    engine::Handle<StandardSubtitlePanel> npcSubtitle;
    engine::Handle<StandardSubtitlePanel> pcSubtitle;
    engine::Handle<StandardResponseMenuPanel> responseMenu;
    engine::Handle<StandardResponseMenuPanel> alternateMenu;
    std::string alternateMenuField;
    engine::Handle<StandardAlertPanel> alertPanel;

    void openConversation() override;
    void showSubtitle(const Subtitle& subtitle) override;
    void showResponses(const std::vector<Response>& responses, engine::Node* target) override;
    void closeConversation() override;
    void showAlert(const std::string& text, float seconds) override;

    // The menu that shows these responses: see the class comment.
    StandardResponseMenuPanel* menuFor(const std::vector<Response>& responses) const;

  private:
    void hidePanels();
    void hideMenus();
};

}  // namespace dialogue
