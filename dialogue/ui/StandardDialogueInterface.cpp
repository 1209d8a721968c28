/*
 * Routes the steps of a conversation to the panels set in the layout. Opening activates the
 * dialogue panel and clears what it holds; after that a subtitle replaces the menus and the other
 * speaker's subtitle, and a menu replaces the player's subtitle. Closing hides the parts before
 * the panel itself. The panel handles may be empty: a missing panel is skipped when hiding, and
 * logged when something should be shown on it.
 */
#include "dialogue/ui/StandardDialogueInterface.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace dialogue {

const engine::ComponentType& StandardDialogueInterface::Type() {
    static const engine::ComponentType type =
        engine::describe<StandardDialogueInterface>("StandardDialogueInterface")
            .field("dialoguePanel", &StandardDialogueInterface::dialoguePanel)
            .field("npcSubtitle", &StandardDialogueInterface::npcSubtitle)
            .field("pcSubtitle", &StandardDialogueInterface::pcSubtitle)
            .field("responseMenu", &StandardDialogueInterface::responseMenu)
            .field("alternateMenu", &StandardDialogueInterface::alternateMenu)
            .field("alternateMenuField", &StandardDialogueInterface::alternateMenuField)
            .field("alertPanel", &StandardDialogueInterface::alertPanel)
            .op("OpenConversation", &StandardDialogueInterface::openConversation)
            .op("CloseConversation", &StandardDialogueInterface::closeConversation);
    return type;
}
ENGINE_REGISTER_COMPONENT(StandardDialogueInterface);

void StandardDialogueInterface::openConversation() {
    if (engine::Node* panel = dialoguePanel.get())
        panel->setActive(true);
    // The parts may still be active from before, so they are hidden until the first line or menu
    // arrives.
    hidePanels();
}

void StandardDialogueInterface::hidePanels() {
    for (StandardSubtitlePanel* subtitle : {npcSubtitle.get(), pcSubtitle.get()}) {
        if (subtitle)
            subtitle->hide();
    }
    hideMenus();
}

void StandardDialogueInterface::hideMenus() {
    for (StandardResponseMenuPanel* menu : {responseMenu.get(), alternateMenu.get()}) {
        if (menu)
            menu->hide();
    }
}

void StandardDialogueInterface::showSubtitle(const Subtitle& subtitle) {
    hideMenus();
    StandardSubtitlePanel* speaking =
        subtitle.speaker.isNPC() ? npcSubtitle.get() : pcSubtitle.get();
    StandardSubtitlePanel* other = subtitle.speaker.isNPC() ? pcSubtitle.get() : npcSubtitle.get();
    // Hiding comes before showing, so a layout that sets the same panel in both fields still ends
    // with the line visible.
    if (other)
        other->hide();
    if (speaking)
        speaking->showSubtitle(subtitle);
    else
        engine::Log::error(node()->path() + ": 對話介面沒有字幕面板");
}

void StandardDialogueInterface::showResponses(const std::vector<Response>& responses,
                                              engine::Node* target) {
    if (StandardSubtitlePanel* pc = pcSubtitle.get())
        pc->hide();
    // Both menus are hidden, not just the one about to be used, because menuFor may choose
    // differently from one menu to the next.
    hideMenus();
    if (StandardResponseMenuPanel* menu = menuFor(responses))
        menu->showResponses(responses, target);
    else
        engine::Log::error(node()->path() + ": 對話介面沒有回應選單");
}

// One matching response decides for the whole menu: if only the second of three leads to an entry
// with a non-empty value, all three go to the alternate menu. A response without a destination, a
// missing field and an empty value do not count. The result is null when the chosen handle is
// empty.
StandardResponseMenuPanel* StandardDialogueInterface::menuFor(
    const std::vector<Response>& responses) const {
    StandardResponseMenuPanel* alternate = alternateMenu.get();
    if (!alternate || alternateMenuField.empty())
        return responseMenu.get();
    for (const Response& response : responses) {
        const std::string* value =
            response.destination ? response.destination->field(alternateMenuField) : nullptr;
        if (value && !value->empty())
            return alternate;
    }
    return responseMenu.get();
}

void StandardDialogueInterface::closeConversation() {
    hidePanels();
    if (engine::Node* panel = dialoguePanel.get())
        panel->setActive(false);
}

// Works without touching the dialogue panel. If there is no alert panel, the text goes into the
// log so that the message is not lost.
void StandardDialogueInterface::showAlert(const std::string& text, float seconds) {
    if (StandardAlertPanel* alert = alertPanel.get())
        alert->showAlert(text, seconds);
    else
        engine::Log::warning(node()->path() + ": 對話介面沒有提示面板: " + text);
}

}  // namespace dialogue
