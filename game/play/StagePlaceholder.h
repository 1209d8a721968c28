#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

namespace game {

// The stand-in for a stage screen until its conversation is built: it shows the case title
// and the stage's intro from the catalogue (the screen's own texts name the stage).
class StagePlaceholder : public engine::Component {
    ENGINE_COMPONENT(StagePlaceholder)

  public:
    int chapter = 1;
    int stage = 1;
    engine::Handle<engine::Text> Text_Title;
    engine::Handle<engine::Text> Text_Intro;

  protected:
    void onCreate() override;
};

}  // namespace game
