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
            .field("alertPanel", &StandardDialogueInterface::alertPanel)
            .op("OpenConversation", &StandardDialogueInterface::openConversation)
            .op("CloseConversation", &StandardDialogueInterface::closeConversation);
    return type;
}
ENGINE_REGISTER_COMPONENT(StandardDialogueInterface);

void StandardDialogueInterface::openConversation() {
    if (engine::Node* panel = dialoguePanel.get())
        panel->setActive(true);
    hidePanels();
}

void StandardDialogueInterface::hidePanels() {
    for (StandardSubtitlePanel* subtitle : {npcSubtitle.get(), pcSubtitle.get()}) {
        if (subtitle)
            subtitle->hide();
    }
    if (StandardResponseMenuPanel* menu = responseMenu.get())
        menu->hide();
}

void StandardDialogueInterface::showSubtitle(const Subtitle& subtitle) {
    if (StandardResponseMenuPanel* menu = responseMenu.get())
        menu->hide();
    StandardSubtitlePanel* speaking =
        subtitle.speaker.isNPC() ? npcSubtitle.get() : pcSubtitle.get();
    StandardSubtitlePanel* other = subtitle.speaker.isNPC() ? pcSubtitle.get() : npcSubtitle.get();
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
    if (StandardResponseMenuPanel* menu = responseMenu.get())
        menu->showResponses(responses, target);
    else
        engine::Log::error(node()->path() + ": 對話介面沒有回應選單");
}

void StandardDialogueInterface::closeConversation() {
    hidePanels();
    if (engine::Node* panel = dialoguePanel.get())
        panel->setActive(false);
}

void StandardDialogueInterface::showAlert(const std::string& text, float seconds) {
    if (StandardAlertPanel* alert = alertPanel.get())
        alert->showAlert(text, seconds);
    else
        engine::Log::warning(node()->path() + ": 對話介面沒有提示面板: " + text);
}

}  // namespace dialogue
