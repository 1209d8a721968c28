#include "game/play/ChapterNameLabel.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/play/LevelController.h"

namespace game {

const engine::ComponentType& ChapterNameLabel::Type() {
    static const engine::ComponentType type = engine::describe<ChapterNameLabel>("ChapterNameLabel")
                                                  .field("chapter", &ChapterNameLabel::chapter);
    return type;
}
ENGINE_REGISTER_COMPONENT(ChapterNameLabel);

void ChapterNameLabel::onCreate() {
    engine::Text* text = node()->getComponent<engine::Text>();
    const auto& chapters = LevelController::ChapterArray();
    if (!text || chapter < 1 || chapter > static_cast<int>(chapters.size())) {
        engine::Log::warning("ChapterNameLabel '" + node()->path() + "': 沒有文字元件或第 " +
                             std::to_string(chapter) + " 章不存在");
        return;
    }
    text->setText(chapters[static_cast<std::size_t>(chapter - 1)].chapterName);
}

}  // namespace game
