/*
 * Runs the readers and the validator of the catalogue texts over three content roots: complete
 * fixture texts, the game's own content and a folder of broken files. No path is passed to them,
 * so each test sets the content root before it calls anything. The broken folder is read in two
 * ways: once for the exact list of problems, once for the rows that still come back.
 */
#include "game/data/CatalogueTexts.h"

#include <gtest/gtest.h>

#include "engine/core/ContentRoot.h"
#include "tests/game/data/CatalogueFixture.h"

namespace game {
namespace {

class CatalogueTextsTest : public test::CatalogueFixture {
  protected:
    void useTexts(const std::string& folder) {
        engine::setContentRoot(std::string(CASEBOOK_TEST_DATA_DIR) + "/" + folder);
    }
};

TEST_F(CatalogueTextsTest, CompleteTextsHaveNoProblems) {
    useTexts("good");
    EXPECT_EQ(validateCatalogueTexts(), std::vector<std::string>{});
}

TEST_F(CatalogueTextsTest, TheGamesOwnTextsHaveNoProblems) {
    engine::setContentRoot(CASEBOOK_CONTENT_DIR);
    EXPECT_EQ(validateCatalogueTexts(), std::vector<std::string>{});
}

TEST_F(CatalogueTextsTest, EveryProblemIsReportedWithFileAndLine) {
    useTexts("broken");
    const std::vector<std::string> expected{
        "text/chapters.yaml:5: chapter 2: missing presentation",
        "text/chapters.yaml:7: chapter 3: chapter is 4, expected 3 here",
        "text/stages.yaml:14: stageID 3: a presentation stage uses presentationIntro, "
        "not stageIntro",
        "text/stages.yaml:18: stageID 5: missing stageIntro",
        "text/case2.yaml:2: expected 8 questions, found 7",
        "text/case3.yaml:12: proof 2: Name must be a text",
        "text/case3.yaml:19: proof 4: unknown field Intro_",
        "text/case3.yaml:17: proof 4: missing Intro",
        "text/case3.yaml:20: proof 5: ClassName is empty",
        "text/case4.yaml:1: cannot read the file",
        "text/tools.yaml:4: this line is not indented like the keys above it (keys of one mapping "
        "start at the same column; indent with spaces)",
        "text/cards.yaml:11: expected 6 medal cards, found 5",
        "text/cards.yaml:19: entry 3 of special cards must be a mapping",
    };
    EXPECT_EQ(validateCatalogueTexts(), expected);
}

TEST_F(CatalogueTextsTest, BadTextsStillGiveEveryRowWithTheReadableTextsInPlace) {
    useTexts("broken");
    std::vector<std::string> problems;
    const CaseTexts case2 = readCaseTexts(2, problems);
    ASSERT_EQ(case2.questions.size(), 8u);
    EXPECT_EQ(case2.questions[6].QuestText, "案2題7");
    EXPECT_EQ(case2.questions[7].QuestText, "");
    const CaseTexts case4 = readCaseTexts(4, problems);
    EXPECT_EQ(case4.questions.size(), 7u);
    EXPECT_EQ(case4.proofs.size(), 7u);
    const std::vector<ItemText> tools = readToolTexts(problems);
    EXPECT_EQ(tools.size(), 3u);
    const std::vector<StageText> stages = readStageTexts(problems);
    ASSERT_EQ(stages.size(), 16u);
    EXPECT_EQ(stages[3].stageIntro, "逐一提交證據");
    EXPECT_EQ(stages[5].stageIntro, "");
    EXPECT_EQ(stages[5].chapterName, "關5案名");
    // The four readers add to one list: one problem each for case2, case4 and the tools, and two
    // for the stages.
    EXPECT_EQ(problems.size(), 5u);
}

}  // namespace
}  // namespace game
