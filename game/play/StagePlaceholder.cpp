/*
 * Fills the title and intro texts once, on creation, from the stage catalogue; if the chapter and
 * stage name no entry, both texts stay as they were.
 */
#include "game/play/StagePlaceholder.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/CatalogueShape.h"
#include "game/play/LevelController.h"

namespace game {

const engine::ComponentType& StagePlaceholder::Type() {
    static const engine::ComponentType type =
        engine::describe<StagePlaceholder>("StagePlaceholder")
            .field("chapter", &StagePlaceholder::chapter)
            .field("stage", &StagePlaceholder::stage)
            .field("Text_Title", &StagePlaceholder::Text_Title)
            .field("Text_Intro", &StagePlaceholder::Text_Intro);
    return type;
}
ENGINE_REGISTER_COMPONENT(StagePlaceholder);

void StagePlaceholder::onCreate() {
    const int perChapter = CatalogueShape::kStagesPerChapter;
    // Both fields count from 1 and the index from 0: with 10 stages per chapter, chapter 2 stage 3
    // gives 10 * 1 + 2 = 12.
    const int stageID = perChapter * (chapter - 1) + (stage - 1);
    const auto& stages = LevelController::StageInfoArray();
    // The index alone is not enough: with 10 per chapter, stage 11 of chapter 1 would land on the
    // first stage of chapter 2.
    if (chapter < 1 || stage < 1 || stage > perChapter ||
        stageID >= static_cast<int>(stages.size())) {
        engine::Log::warning("StagePlaceholder '" + node()->path() + "': 沒有第 " +
                             std::to_string(chapter) + "-" + std::to_string(stage) + " 關");
        return;
    }
    const StageInfo& info = stages[static_cast<std::size_t>(stageID)];
    if (Text_Title)
        Text_Title->setText(info.chapterName);
    if (Text_Intro)
        Text_Intro->setText(info.stageIntro);
}

}  // namespace game
