#include "dialogue/ui/StandardSubtitlePanel.h"

#include "dialogue/DialogueController.h"
#include "engine/core/Node.h"

namespace dialogue {

const engine::ComponentType& StandardSubtitlePanel::Type() {
    static const engine::ComponentType type =
        engine::describe<StandardSubtitlePanel>("StandardSubtitlePanel")
            .field("portraitImage", &StandardSubtitlePanel::portraitImage)
            .field("portraitName", &StandardSubtitlePanel::portraitName)
            .field("subtitleText", &StandardSubtitlePanel::subtitleText)
            .field("typewriter", &StandardSubtitlePanel::typewriter)
            .field("continueButton", &StandardSubtitlePanel::continueButton)
            .op("Continue", &StandardSubtitlePanel::continueOrFinish);
    return type;
}
ENGINE_REGISTER_COMPONENT(StandardSubtitlePanel);

void StandardSubtitlePanel::onEnable() {
    // The button's click event, not a run-time action: the game replaces those with its own
    // click sound, and the panel must keep hearing the taps.
    if (engine::Button* button = continueButton.get())
        continueClicks_ = engine::Subscription(button->clicked, [this] { continueOrFinish(); });
}

void StandardSubtitlePanel::showSubtitle(const Subtitle& subtitle) {
    subtitle_ = subtitle;
    node()->setActive(true);
    if (engine::Image* portrait = portraitImage.get()) {
        portrait->setPicture(subtitle.speaker.portrait);
        portrait->node()->setActive(!subtitle.speaker.portrait.empty());
    }
    if (engine::Text* name = portraitName.get())
        name->setText(subtitle.speaker.displayName);
    if (TypewriterEffect* effect = typewriter.get())
        effect->startTyping(subtitle.text);
    else if (engine::Text* text = subtitleText.get())
        text->setText(subtitle.text);
}

void StandardSubtitlePanel::hide() {
    node()->setActive(false);
}

bool StandardSubtitlePanel::isShowing() const {
    return node()->activeInHierarchy();
}

void StandardSubtitlePanel::continueOrFinish() {
    if (TypewriterEffect* effect = typewriter.get(); effect && effect->isPlaying()) {
        effect->finish();
        return;
    }
    DialogueController* controller = DialogueController::instance();
    if (!controller)
        return;
    // Only the line this panel shows; a stale tap must not skip the next one.
    const Subtitle* line = controller->runner().currentLine();
    if (line && line->entry == subtitle_.entry)
        controller->runner().continueLine();
}

}  // namespace dialogue
