/*
 * Builds the screen names of the stages, reads a chapter and stage pair back from short text, and
 * lists the screen names, fixed ones first and then the stages chapter by chapter.
 */
#include "game/data/ScreenNames.h"

#include <charconv>

#include "game/data/CatalogueShape.h"

namespace game::ScreenNames {

std::string Stage(int chapter, int stage) {
    return "stage" + std::to_string(chapter) + "-" + std::to_string(stage);
}

std::optional<std::pair<int, int>> StageNamed(std::string_view text) {
    // Expects the bare pair without the "stage" prefix: "2-3" gives {2, 3}, while "stage2-3" fails
    // because "stage2" is not a number. The split is at the first dash, so "2-3-1" leaves "3-1",
    // which is refused for its unread tail. An empty side or an overflowing number also gives
    // nullopt.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (ec != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return value;
    };
    const auto chapter = number(text.substr(0, dash));
    const auto stage = number(text.substr(dash + 1));
    if (!chapter || !stage || *chapter < 1 || *chapter > CatalogueShape::kChapterCount ||
        *stage < 1 || *stage > CatalogueShape::kStagesPerChapter)
        return std::nullopt;
    return std::pair{*chapter, *stage};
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
