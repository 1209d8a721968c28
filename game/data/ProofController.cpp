/*
 * Builds the evidence items of each chapter's case report by joining the number table below with
 * the texts of the case files, and can mark a whole chapter's items as established. An item has
 * two numbers that must not be mixed up: its row (ID) gives the key of its saved status, while
 * ProofID names the note question that its picture and answer come from. The tables are built
 * together at the first request and shared by the accessors.
 */
#include "game/data/ProofController.h"

#include <array>

#include "engine/core/Log.h"
#include "game/data/CatalogueShape.h"
#include "game/data/CatalogueTexts.h"
#include "game/data/EvidenceController.h"
#include "game/data/PlayerPrefHelper.h"

namespace game {
namespace {

struct ProofRow {
    int32_t ProofID;
    const char* Answer;
    int32_t StageID;
};

// Rows stand in report order, not note order, and must line up with the proofs of the case file.
// Each letter has to agree with the option string in EvidenceController.cpp: the first row of
// chapter 1 names note 5, whose letter there is the fifth of "AAAAAAB", an A. Change the two
// together, since the picture path is made from this one.
const std::array<std::vector<ProofRow>, CatalogueShape::kChapterCount> kProofRows{{
    {{5, "A", 1}, {1, "A", 0}, {2, "A", 0}, {3, "A", 1}, {4, "A", 1}, {7, "B", 2}, {6, "A", 1}},
    {{2, "A", 0},
     {1, "A", 0},
     {4, "A", 0},
     {3, "B", 0},
     {5, "A", 0},
     {6, "A", 0},
     {8, "B", 0},
     {7, "A", 0}},
    {{1, "A", 0}, {2, "B", 0}, {5, "A", 0}, {3, "B", 0}, {4, "B", 0}},
    {{5, "A", 0}, {1, "A", 0}, {2, "B", 0}, {3, "B", 0}, {4, "B", 0}, {6, "B", 0}, {7, "B", 0}},
}};

// Written once per item, only when the action marks the evidence of chapter 2 (index 1).
constexpr std::string_view kEvidenceGotLine = "取得證據";
constexpr int kChapterIndexThatLogs = 1;

using Tables = std::array<std::vector<Proof>, CatalogueShape::kChapterCount>;

Tables buildTables() {
    const auto& texts = sharedCaseTexts();
    Tables tables;
    for (std::size_t c = 0; c < tables.size(); ++c) {
        for (std::size_t row = 0; row < kProofRows[c].size(); ++row) {
            const ProofRow& numbers = kProofRows[c][row];
            const ProofText& text = texts[c].proofs[row];
            tables[c].push_back(Proof{static_cast<int32_t>(row), text.ClassName, text.Name,
                                      text.Intro, numbers.Answer, numbers.ProofID,
                                      numbers.StageID});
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
void ProofController::RereadTexts() {
    // Uses the shared case texts as they are now, so rereadCaseTexts() has to come before it.
    tables() = buildTables();
}

const engine::ComponentType& ProofController::Type() {
    static const engine::ComponentType type =
        engine::describe<ProofController>("ProofController")
            .op("GetAllProofs", &ProofController::getAllProofsAction);
    return type;
}
ENGINE_REGISTER_COMPONENT(ProofController);

const std::vector<Proof>& ProofController::Case001() {
    return tables()[0];
}
const std::vector<Proof>& ProofController::Case002() {
    return tables()[1];
}
const std::vector<Proof>& ProofController::Case003() {
    return tables()[2];
}
const std::vector<Proof>& ProofController::Case004() {
    return tables()[3];
}

std::span<const Proof> ProofController::CaseFor(int chapter) {
    if (chapter < 1 || chapter > CatalogueShape::kChapterCount)
        return {};
    return tables()[static_cast<std::size_t>(chapter - 1)];
}

void ProofController::GetAllProofs(int chapter) {
    if (chapter < 0 || chapter >= CatalogueShape::kChapterCount)
        return;
    const int chapterNum = chapter + 1;
    for (const Proof& proof : CaseFor(chapterNum)) {
        // The status number is the row plus one, not ProofID: the first item of chapter 1 is saved
        // as "PROOFSTATUS1__1" although its note is 5. Each call commits on its own, so a chapter
        // of seven items makes seven writes.
        PlayerPrefHelper::SetProofStatus(chapterNum, proof.ID + 1, ProofStatus::Correct);
        if (chapter == kChapterIndexThatLogs)
            engine::Log::debug(kEvidenceGotLine);
    }
}

std::string ProofController::PicturePath(int chapter, const Proof& proof) {
    return EvidenceController::PicturePath(chapter, proof.ProofID, proof.Answer);
}

}  // namespace game
