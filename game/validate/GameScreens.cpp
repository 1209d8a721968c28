/*
 * Lists the screen names in a fixed order: five named screens first, then the stages chapter by
 * chapter from "stage1-1", with their number taken from the catalogue's shape.
 */
#include "game/validate/GameScreens.h"

#include "game/data/CatalogueShape.h"

namespace game {

std::vector<std::string> screensTheGameLoads() {
    std::vector<std::string> names{kFirstScreen, "000_LevelScene", "000_Tool", "000_Collection",
                                   "_BS"};
    for (int chapter = 1; chapter <= CatalogueShape::kChapterCount; ++chapter) {
        for (int stage = 1; stage <= CatalogueShape::kStagesPerChapter; ++stage)
            names.push_back("stage" + std::to_string(chapter) + "-" + std::to_string(stage));
    }
    return names;
}

}  // namespace game
