#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/data/StageIdentity.h"

namespace game::test {

// Says which stage the test screen plays, as the stage screen's popup controller does in the
// game: layout fields chapter and stage.
class StageOfTheTest : public engine::Component, public StageIdentity {
    ENGINE_COMPONENT(StageOfTheTest)

  public:
    int chapter = 1;
    int stage = 1;

    int stageId() const override { return 4 * (chapter - 1) + (stage - 1); }
    int chapterNumber() const override { return chapter; }
    int stageNumber() const override { return stage; }
    const std::string& levelString() const override;

  private:
    mutable std::string level_;
};

}  // namespace game::test
