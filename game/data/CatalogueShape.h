#pragma once

#include <array>
#include <cstdint>

namespace game {

// How many rows each built-in catalogue has. The catalogue tables and their text files in
// content/text/ are both checked against these numbers.
struct CatalogueShape {
    static constexpr int kChapterCount = 4;
    static constexpr int kStagesPerChapter = 4;
    static constexpr int kStageCount = kChapterCount * kStagesPerChapter;
    // Per chapter: note questions = evidence items = report questions.
    static constexpr std::array<int32_t, kChapterCount> kCaseRows{7, 8, 5, 7};
    static constexpr int kToolCount = 3;
    static constexpr int kGoldenCount = 8;
    static constexpr int kMedalCount = 6;
    static constexpr int kSpecialCount = 4;

    // The last stage of every chapter is its case presentation.
    static constexpr bool isPresentationStage(int stageID) {
        return stageID % kStagesPerChapter == kStagesPerChapter - 1;
    }
};

}  // namespace game
