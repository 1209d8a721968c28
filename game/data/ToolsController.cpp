/*
 * Joins two sources into one tool table: the rules compiled in here (level, timing, prices) and
 * the names and descriptions read from the text file. The table is built on the first call that
 * needs it and kept in a function-local static, which both the reader and the reload go through.
 */
#include "game/data/ToolsController.h"

#include <vector>

#include "game/data/CatalogueTexts.h"

namespace game {
namespace {

// The part of a tool that does not come from the text file. Its position in kToolRows is the
// tool's ID, so moving a row changes which tool it describes.
struct ToolRow {
    int32_t LevelLock;
    ToolUseTiming Timing_ENUM;
    const char* Timing;
    int32_t UnlockPrice;
    int32_t Price;
    const char* Condition;
};

// Answer hint, choice hint, evidence retry.
constexpr std::array<ToolRow, CatalogueShape::kToolCount> kToolRows{{
    {1, ToolUseTiming::Note, "案件紀錄專用", 5, 3, "Lv1/使用道具幣購買"},
    {2, ToolUseTiming::Select, "對話選項專用", 10, 6, "Lv2/使用道具幣購買"},
    {2, ToolUseTiming::Presentation, "破案簡報專用", 10, 6, "Lv2/使用道具幣購買"},
}};

constexpr int32_t kDifficulty = 1;

std::array<Tool, CatalogueShape::kToolCount> buildTools() {
    std::vector<std::string> problems;
    const std::vector<ItemText> texts = readToolTexts(problems);
    logTextProblems(problems);
    std::array<Tool, CatalogueShape::kToolCount> tools;
    for (std::size_t id = 0; id < tools.size(); ++id) {
        const ToolRow& row = kToolRows[id];
        // Filled by position, in the order Tool declares its fields. UnlockPrice and Price have
        // the same type, so swapping them would still compile. ID 1 gets level 2, Select, 10 to
        // unlock and 6 to buy.
        tools[id] = Tool{static_cast<int32_t>(id),
                         texts[id].Name,
                         texts[id].Intro,
                         row.LevelLock,
                         kDifficulty,
                         row.Timing,
                         row.Timing_ENUM,
                         row.UnlockPrice,
                         row.Price,
                         row.Condition};
    }
    return tools;
}

}  // namespace

const engine::ComponentType& ToolsController::Type() {
    static const engine::ComponentType type = engine::describe<ToolsController>("ToolsController");
    return type;
}
ENGINE_REGISTER_COMPONENT(ToolsController);

namespace {

std::array<Tool, CatalogueShape::kToolCount>& tools() {
    static std::array<Tool, CatalogueShape::kToolCount> built = buildTools();
    return built;
}

}  // namespace

const std::array<Tool, CatalogueShape::kToolCount>& ToolsController::ToolArray() {
    return tools();
}

void ToolsController::RereadTexts() {
    // Assigns into the existing array, so references handed out by ToolArray() stay valid and show
    // the new texts.
    tools() = buildTools();
}

std::string ToolsController::PicturePath(int ID) {
    return "Tool/Tool_" + std::to_string(ID) + "_0";
}

std::string ToolsController::IconPath(int ID) {
    return "Tool/ToolIcon_" + std::to_string(ID) + "_0";
}

}  // namespace game
