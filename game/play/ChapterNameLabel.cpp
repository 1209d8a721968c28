/*
 * Finds a case title by chapter number and writes it once, at creation, to the text on the same
 * node. textAhead gives the same title without needing the text component, and both rely on
 * title() for the range check.
 */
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

const std::string* ChapterNameLabel::title() const {
    const auto& chapters = LevelController::ChapterArray();
    if (chapter < 1 || chapter > static_cast<int>(chapters.size()))
        return nullptr;
    // Chapters count from 1 and the array from 0: chapter 1 reads element 0.
    return &chapters[static_cast<std::size_t>(chapter - 1)].chapterName;
}

std::string ChapterNameLabel::textAhead() const {
    const std::string* name = title();
    // An unknown chapter yields an empty string silently; onCreate is the one that logs it.
    return name ? *name : std::string{};
}

void ChapterNameLabel::onCreate() {
    engine::Text* text = node()->getComponent<engine::Text>();
    const std::string* name = title();
    if (!text || !name) {
        engine::Log::warning("ChapterNameLabel '" + node()->path() + "': 沒有文字元件或第 " +
                             std::to_string(chapter) + " 章不存在");
        return;
    }
    text->setText(*name);
}

}  // namespace game
