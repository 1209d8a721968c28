/*
 * Registers the component with its two layout fields and builds the level name from them.
 */
#include "tests/game/investigation/StageOfTheTest.h"

namespace game::test {

const engine::ComponentType& StageOfTheTest::Type() {
    static const engine::ComponentType type = engine::describe<StageOfTheTest>("StageOfTheTest")
                                                  .field("chapter", &StageOfTheTest::chapter)
                                                  .field("stage", &StageOfTheTest::stage);
    return type;
}
ENGINE_REGISTER_COMPONENT(StageOfTheTest);

const std::string& StageOfTheTest::levelString() const {
    // Rebuilt on each call because the fields may change; the next call overwrites the string
    // behind the returned reference. Chapter 1, stage 2 gives "Level_1_2".
    level_ = "Level_" + std::to_string(chapter) + "_" + std::to_string(stage);
    return level_;
}

}  // namespace game::test
