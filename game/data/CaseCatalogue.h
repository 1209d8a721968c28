#pragma once

#include <array>

#include "game/data/CatalogueShape.h"
#include "game/data/Chapter.h"
#include "game/data/StageInfo.h"

namespace game {

// The four cases and their sixteen stages. Both tables are built together on first use (the
// titles and intros come from content/text/chapters.yaml and stages.yaml) and never change.
// The stage-select screen's LevelController offers them under the same names.
class CaseCatalogue {
  public:
    // Its text file was edited while the game runs: the table is built again in place.
    static void RereadTexts();
    // Position chapter - 1.
    static const std::array<Chapter, CatalogueShape::kChapterCount>& ChapterArray();
    // Position stageID = 4 * (chapter - 1) + (stage - 1).
    static const std::array<StageInfo, CatalogueShape::kStageCount>& StageInfoArray();
};

}  // namespace game
