/*
 * Joins the compiled-in correct option letters with the question texts of the case files into one
 * table of Evidence rows per chapter. The first request for any table builds all four, and they
 * then stay in memory, so the accessors hand out views of them and not copies. Callers number
 * chapters from 1 while the arrays count from 0; CaseFor makes the shift after its range check.
 */
#include "game/data/EvidenceController.h"

#include <array>

#include "game/data/CatalogueShape.h"
#include "game/data/CatalogueTexts.h"

namespace game {
namespace {

// The correct option of each note question, in row order.
constexpr std::array<std::string_view, CatalogueShape::kChapterCount> kCorrectOptions{
    "AAAAAAB",
    "AABAAAAB",
    "ABBBA",
    "ABBBABB",
};

using Tables = std::array<std::vector<Evidence>, CatalogueShape::kChapterCount>;

Tables buildTables() {
    const auto& texts = sharedCaseTexts();
    Tables tables;
    for (std::size_t c = 0; c < tables.size(); ++c) {
        const std::string_view options = kCorrectOptions[c];
        for (std::size_t row = 0; row < options.size(); ++row) {
            // The option string sets the row count. Indexing the texts by the same row holds
            // because reading keeps the expected number of rows even for a faulty file, so a new
            // note needs both its letter and its text row.
            const QuestionText& text = texts[c].questions[row];
            tables[c].push_back(Evidence{static_cast<int32_t>(row), text.Answer_A, text.Answer_B,
                                         std::string(1, options[row]), text.QuestText});
        }
    }
    return tables;
}

Tables& tables() {
    static Tables built = buildTables();
    return built;
}

}  // namespace

// Built again in place: the rows keep their addresses (the counts do not change).
void EvidenceController::RereadTexts() {
    // The texts come from sharedCaseTexts(), which this call does not refresh: rereadCaseTexts()
    // has to run first, or the old texts are used again.
    tables() = buildTables();
}

const engine::ComponentType& EvidenceController::Type() {
    static const engine::ComponentType type =
        engine::describe<EvidenceController>("EvidenceController");
    return type;
}
ENGINE_REGISTER_COMPONENT(EvidenceController);

const std::vector<Evidence>& EvidenceController::Case001() {
    return tables()[0];
}
const std::vector<Evidence>& EvidenceController::Case002() {
    return tables()[1];
}
const std::vector<Evidence>& EvidenceController::Case003() {
    return tables()[2];
}
const std::vector<Evidence>& EvidenceController::Case004() {
    return tables()[3];
}

std::span<const Evidence> EvidenceController::CaseFor(int chapter) {
    if (chapter < 1 || chapter > CatalogueShape::kChapterCount)
        return {};
    return tables()[static_cast<std::size_t>(chapter - 1)];
}

std::string EvidenceController::PicturePath(int chapter, int noteNum, std::string_view letter) {
    return "Evidence/E_ch" + std::to_string(chapter) + "_" + std::to_string(noteNum) + "_" +
           std::string(letter);
}

}  // namespace game
