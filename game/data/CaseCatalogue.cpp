/*
 * Joins the numbers of the chapters and stages, fixed in the constant rows below, with the titles
 * and intros read from the text files. The join is by position: row i takes text i, so the rows
 * here and the entries in the files must be in the same order. The result sits in one static
 * object that both accessors read and RereadTexts overwrites.
 */
#include "game/data/CaseCatalogue.h"

#include <vector>

#include "game/data/CatalogueTexts.h"

namespace game {
namespace {

struct ChapterRow {
    int32_t chapter;
    int32_t stageCount;
    int32_t proofCount;
};

// proofCount repeats CatalogueShape::kCaseRows (7, 8, 5, 7), so a change to one needs the same
// change in the other.
constexpr std::array<ChapterRow, CatalogueShape::kChapterCount> kChapterRows{{
    {1, 4, 7},
    {2, 4, 8},
    {3, 4, 5},
    {4, 4, 7},
}};

// Note IDs are inclusive and start again from 0 in each chapter: chapter 1 has 0..1, 2..5 and
// 6..6, together its 7 notes. The range 0..0 alone does not mark a stage without notes;
// isChapterEnd does.
struct StageRow {
    int32_t stageID;
    const char* stageSign;
    int32_t chapter;
    int32_t stage;
    int32_t noteID_Start;
    int32_t noteID_End;
    int32_t Tickets;
    bool isChapterEnd;
};

// The presentation stage of each chapter is free and has no notes of its own (0..0).
constexpr std::array<StageRow, CatalogueShape::kStageCount> kStageRows{{
    {0, "1-1", 1, 1, 0, 1, 1, false},
    {1, "1-2", 1, 2, 2, 5, 1, false},
    {2, "1-3", 1, 3, 6, 6, 1, false},
    {3, "1-4", 1, 4, 0, 0, 0, true},
    {4, "2-1", 2, 1, 0, 3, 1, false},
    {5, "2-2", 2, 2, 4, 5, 1, false},
    {6, "2-3", 2, 3, 6, 7, 1, false},
    {7, "2-4", 2, 4, 0, 0, 0, true},
    {8, "3-1", 3, 1, 0, 1, 1, false},
    {9, "3-2", 3, 2, 2, 3, 1, false},
    {10, "3-3", 3, 3, 4, 4, 1, false},
    {11, "3-4", 3, 4, 0, 0, 0, true},
    {12, "4-1", 4, 1, 0, 2, 1, false},
    {13, "4-2", 4, 2, 3, 5, 1, false},
    {14, "4-3", 4, 3, 6, 6, 1, false},
    {15, "4-4", 4, 4, 0, 0, 0, true},
}};

struct Tables {
    std::array<Chapter, CatalogueShape::kChapterCount> chapters;
    std::array<StageInfo, CatalogueShape::kStageCount> stages;
};

Tables buildTables() {
    std::vector<std::string> problems;
    const std::vector<ChapterText> chapterTexts = readChapterTexts(problems);
    const std::vector<StageText> stageTexts = readStageTexts(problems);
    logTextProblems(problems);

    // The readers return one text per expected row even when a file is faulty, so index i stays in
    // range. The values below are given by position and must follow the field order of Chapter and
    // StageInfo.
    Tables tables;
    for (std::size_t i = 0; i < tables.chapters.size(); ++i) {
        const ChapterRow& row = kChapterRows[i];
        tables.chapters[i] = Chapter{row.chapter, chapterTexts[i].chapterName, row.stageCount,
                                     row.proofCount, chapterTexts[i].presentation};
    }
    for (std::size_t i = 0; i < tables.stages.size(); ++i) {
        const StageRow& row = kStageRows[i];
        tables.stages[i] = StageInfo{row.stageID,
                                     row.stageSign,
                                     row.chapter,
                                     row.stage,
                                     row.noteID_Start,
                                     row.noteID_End,
                                     stageTexts[i].chapterName,
                                     stageTexts[i].stageIntro,
                                     row.Tickets,
                                     row.isChapterEnd};
    }
    return tables;
}

Tables& tables() {
    static Tables built = buildTables();
    return built;
}

}  // namespace

// Built again in place: the rows keep their addresses (the counts do not change).
void CaseCatalogue::RereadTexts() {
    tables() = buildTables();
}

const std::array<Chapter, CatalogueShape::kChapterCount>& CaseCatalogue::ChapterArray() {
    return tables().chapters;
}

const std::array<StageInfo, CatalogueShape::kStageCount>& CaseCatalogue::StageInfoArray() {
    return tables().stages;
}

}  // namespace game
