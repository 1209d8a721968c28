#pragma once

#include "dialogue/Subtitle.h"
#include "dialogue/ui/TypewriterEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dialogue {

// One subtitle panel of the dialogue interface (the NPC's or the player's): portrait, name,
// the line typed out, and a continue button. A tap on the continue button finishes a line
// that is still being typed; the next tap moves the conversation on. Space and Return do what
// a tap there does. The panel shows and hides its own node.
//
// With the player's reading choices (ReadingPace) it also moves on by itself: auto-advance
// waits, once the line has finished typing, as long as autoAdvanceDelay says; skipping takes
// a line read in an earlier play at once. Either only does what a tap on the continue button
// would: never while something else lies over the button (a popup, a question, the loading
// cover) or the button cannot be used, and never past a menu, which is no line.
// Layout fields: portraitImage, portraitName, subtitleText, typewriter, continueButton.
class StandardSubtitlePanel : public engine::Component {
    ENGINE_COMPONENT(StandardSubtitlePanel)
  public:
    engine::Handle<engine::Image> portraitImage;
    engine::Handle<engine::Text> portraitName;
    engine::Handle<engine::Text> subtitleText;
    engine::Handle<TypewriterEffect> typewriter;
    engine::Handle<engine::Button> continueButton;

    void showSubtitle(const Subtitle& subtitle);
    void hide();
    bool isShowing() const;

    // What the continue button does.
    void continueOrFinish();

  protected:
    void onEnable() override;
    void onDisable() override { continueClicks_.reset(); }
    void onUpdate(const engine::FrameTime& time) override;

  private:
    // True when the runner's line is the one this panel shows.
    bool showsCurrentLine() const;
    // True when a tap at the continue button would reach it and it would answer.
    bool continueButtonTakesTaps() const;
    // Marks the line read and moves the conversation on.
    void moveOn();
    void answerKeys();

    Subtitle subtitle_;
    bool readBefore_ = false;  // read in an earlier play, when it was shown
    double finishedFor_ = 0;   // seconds since the line finished typing
    engine::Subscription continueClicks_;
};

}  // namespace dialogue
