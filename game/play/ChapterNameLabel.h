#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/TextAhead.h"

namespace game {

// Shows a case's title from the case catalogue on the text of its own element, so the
// chapter list always carries the same titles as the rest of the game.
class ChapterNameLabel : public engine::Component, public engine::TextAhead {
    ENGINE_COMPONENT(ChapterNameLabel)

  public:
    int chapter = 1;

    std::string textAhead() const override;

  protected:
    void onCreate() override;

  private:
    // The case's title; null when there is no such case.
    const std::string* title() const;
};

}  // namespace game
