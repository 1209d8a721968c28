#pragma once

#include "engine/core/Component.h"

namespace game {

// Shows a case's title from the case catalogue on the text of its own element, so the
// chapter list always carries the same titles as the rest of the game.
class ChapterNameLabel : public engine::Component {
    ENGINE_COMPONENT(ChapterNameLabel)

  public:
    int chapter = 1;

  protected:
    void onCreate() override;
};

}  // namespace game
