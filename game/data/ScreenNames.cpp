#include "game/data/ScreenNames.h"

namespace game::ScreenNames {

std::string Stage(int chapter, int stage) {
    return "stage" + std::to_string(chapter) + "-" + std::to_string(stage);
}

}  // namespace game::ScreenNames
