/*
 * Shows one line of a conversation and moves the runner on when the player taps, presses a key, or
 * has chosen skipping or auto-advance. showSubtitle stores the line and resets the per-line state
 * that onUpdate then works from each frame. Every route forward ends in moveOn, and each first
 * checks showsCurrentLine, so a panel still showing an old line cannot advance the conversation.
 */
#include "dialogue/ui/StandardSubtitlePanel.h"

#include "dialogue/DialogueController.h"
#include "dialogue/reading/AutoAdvanceDelay.h"
#include "dialogue/reading/ReadLines.h"
#include "dialogue/reading/ReadingPace.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/PointerSystem.h"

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

namespace {

// The result can be null, and both callers check it before using the title.
const Conversation* conversationOf(DialogueController& controller) {
    return controller.runner().conversation();
}

}  // namespace

// Subscribes on each enable, and onDisable drops the subscription. A continue button assigned
// while the panel is already enabled is not heard until the next enable.
void StandardSubtitlePanel::onEnable() {
    // The button's click event, not a run-time action: the game replaces those with its own
    // click sound, and the panel must keep hearing the taps.
    if (engine::Button* button = continueButton.get())
        continueClicks_ = engine::Subscription(button->clicked, [this] { continueOrFinish(); });
}

void StandardSubtitlePanel::showSubtitle(const Subtitle& subtitle) {
    subtitle_ = subtitle;
    finishedFor_ = 0;
    // Stays false without a controller, a conversation or an entry, so such a line is never
    // skipped as already read.
    readBefore_ = false;
    if (DialogueController* controller = DialogueController::instance()) {
        const Conversation* conversation = conversationOf(*controller);
        if (conversation && subtitle.entry)
            readBefore_ = ReadLines::isRead(conversation->title, subtitle.entry->id);
    }
    node()->setActive(true);
    if (engine::Image* portrait = portraitImage.get()) {
        portrait->setPicture(subtitle.speaker.portrait);
        portrait->node()->setActive(!subtitle.speaker.portrait.empty());
    }
    if (engine::Text* name = portraitName.get())
        name->setText(subtitle.speaker.displayName);
    // The typewriter writes to the Text on its own node, so subtitleText is set only when there is
    // no typewriter.
    if (TypewriterEffect* effect = typewriter.get())
        effect->startTyping(subtitle.text);
    else if (engine::Text* text = subtitleText.get())
        text->setText(subtitle.text);
}

void StandardSubtitlePanel::hide() {
    node()->setActive(false);
}

// Also false when the panel's own node is active but an ancestor is hidden.
bool StandardSubtitlePanel::isShowing() const {
    return node()->activeInHierarchy();
}

void StandardSubtitlePanel::continueOrFinish() {
    if (TypewriterEffect* effect = typewriter.get(); effect && effect->isPlaying()) {
        effect->finish();
        return;
    }
    // Only the line this panel shows; a stale tap must not skip the next one.
    if (showsCurrentLine())
        moveOn();
}

// Lines are matched by entry, not by text, so two entries with the same words stay distinct. A
// subtitle without an entry never counts as current.
bool StandardSubtitlePanel::showsCurrentLine() const {
    DialogueController* controller = DialogueController::instance();
    if (!controller)
        return false;
    const Subtitle* line = controller->runner().currentLine();
    return line && subtitle_.entry && line->entry == subtitle_.entry;
}

bool StandardSubtitlePanel::continueButtonTakesTaps() const {
    const engine::Button* button = continueButton.get();
    if (!button || !button->node()->activeInHierarchy() || !button->isInteractable())
        return false;
    const engine::PointerSystem* pointers = world()->findSystem<engine::PointerSystem>();
    if (!pointers)
        return false;
    // The hit may be a child of the button, such as its label, so the walk goes up through the
    // parents. Something lying over the button gives a hit whose parents do not include it, and
    // the answer is false.
    const engine::Node* hit = pointers->hitTest(engine::PointerSystem::centreOf(*button->node()));
    for (; hit; hit = hit->parent()) {
        if (hit == button->node())
            return true;
    }
    return false;
}

void StandardSubtitlePanel::moveOn() {
    DialogueController* controller = DialogueController::instance();
    if (!controller)
        return;
    // Marked before continueLine, while the runner's conversation and subtitle_ still describe the
    // line being left.
    if (const Conversation* conversation = conversationOf(*controller);
        conversation && subtitle_.entry)
        ReadLines::markRead(conversation->title, subtitle_.entry->id);
    controller->runner().continueLine();
}

// Space and Return are a tap on the continue button, and only where a tap there would reach
// it: over a menu, a question or a popup they pick nothing.
void StandardSubtitlePanel::answerKeys() {
    engine::Input& input = world()->input();
    if (!input.keyPressed(engine::Key::Space) && !input.keyPressed(engine::Key::Return))
        return;
    // Returns before consuming the keys, so a panel that cannot use the press leaves it for
    // others.
    if (!showsCurrentLine() || !continueButtonTakesTaps())
        return;
    input.consumeKey(engine::Key::Space);
    input.consumeKey(engine::Key::Return);
    // Clicks the button instead of calling continueOrFinish, so its other listeners hear the key
    // press too. The handle was found non-null by continueButtonTakesTaps.
    continueButton->click();
}

void StandardSubtitlePanel::onUpdate(const engine::FrameTime& time) {
    // Runs before the early return below, so the keys work with both reading choices off.
    answerKeys();
    const ReadingChoices choices = ReadingPace::of(*world());
    if (!choices.autoAdvance && !choices.skipReadLines)
        return;
    if (!showsCurrentLine() || !continueButtonTakesTaps()) {
        // A covered button restarts the wait: if a popup opens 1.5 seconds into a 2 second wait,
        // the full 2 seconds run again once it closes.
        finishedFor_ = 0;
        return;
    }
    TypewriterEffect* effect = typewriter.get();
    // Comes before auto-advance, so a line already read goes at once even while it is being typed.
    if (choices.skipReadLines && readBefore_) {
        if (effect)
            effect->finish();
        moveOn();
        return;
    }
    if (!choices.autoAdvance)
        return;
    if (effect && effect->isPlaying()) {
        finishedFor_ = 0;
        return;
    }
    // Only time after typing has ended counts, and it is unscaled, so slowing the game's clock
    // does not lengthen the wait.
    finishedFor_ += time.unscaledDt;
    // Frame lengths add up with rounding; a wait this close to over is over.
    if (finishedFor_ + 1e-6 >= autoAdvanceDelay(subtitle_.text, choices.autoAdvanceSpeed))
        moveOn();
}

}  // namespace dialogue
