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
// that is still being typed; the next tap moves the conversation on. The panel shows and
// hides its own node.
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

  private:
    Subtitle subtitle_;
    engine::Subscription continueClicks_;
};

}  // namespace dialogue
