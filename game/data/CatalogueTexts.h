#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/data/CatalogueShape.h"

namespace game {

// The texts of the built-in catalogues, read from text/ in the content folder.
//
// Reading never fails: every problem (missing file, bad YAML, missing field, a value that is
// not a text, a wrong count) is appended to `problems` as "text/<file>:<line>: what" (the path
// within the content folder) and the result still has the expected number of rows, the unreadable
// texts left empty.

struct ChapterText {
    std::string chapterName;
    std::string presentation;
};

struct StageText {
    std::string chapterName;
    // For a presentation stage, the intro that all four share.
    std::string stageIntro;
};

struct QuestionText {
    std::string QuestText;
    std::string Answer_A;
    std::string Answer_B;
};

struct ProofText {
    std::string ClassName;
    std::string Name;
    std::string Intro;
};

struct CaseTexts {
    std::vector<QuestionText> questions;
    std::vector<ProofText> proofs;
};

struct ItemText {
    std::string Name;
    std::string Intro;
};

struct CardTexts {
    std::vector<ItemText> golden;
    std::vector<ItemText> medal;
    std::vector<ItemText> special;
};

std::vector<ChapterText> readChapterTexts(std::vector<std::string>& problems);
std::vector<StageText> readStageTexts(std::vector<std::string>& problems);
CaseTexts readCaseTexts(int chapter, std::vector<std::string>& problems);
std::vector<ItemText> readToolTexts(std::vector<std::string>& problems);
CardTexts readCardTexts(std::vector<std::string>& problems);

// The four case files, read once for both the question and the evidence tables; their
// problems are logged as errors when they are read.
const std::array<CaseTexts, CatalogueShape::kChapterCount>& sharedCaseTexts();

// The case files were edited while the game runs: read them again, in place.
void rereadCaseTexts();

// Writes each problem to the log as an error.
void logTextProblems(const std::vector<std::string>& problems);

// Every problem of every catalogue text file, read afresh; empty when all is well.
std::vector<std::string> validateCatalogueTexts();

}  // namespace game
