/*
 * Forms stage screen names from chapter and stage numbers, and lists the five fixed names followed
 * by the stages in chapter order, which makes "stage1-1" the sixth entry.
 */
#include "game/data/ScreenNames.h"

#include "game/data/CatalogueShape.h"

namespace game::ScreenNames {

std::string Stage(int chapter, int stage) {
    return "stage" + std::to_string(chapter) + "-" + std::to_string(stage);
}

std::vector<std::string> All() {
    std::vector<std::string> names{kMainScene, kLevelScene, kTool, kCollection, kDeveloperPanel};
    for (int chapter = 1; chapter <= CatalogueShape::kChapterCount; ++chapter) {
        for (int stage = 1; stage <= CatalogueShape::kStagesPerChapter; ++stage)
            names.push_back(Stage(chapter, stage));
    }
    return names;
}

}  // namespace game::ScreenNames
