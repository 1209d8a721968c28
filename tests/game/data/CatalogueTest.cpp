/*
 * Checks the built-in tables of chapters, stages, notes, items, tools and cards, and the rules
 * that tie them together. The fixture texts follow a pattern, so the expected wording is put
 * together from the chapter and row number. Chapters and ProofID count from 1, while table rows,
 * stageID and note ids count from 0, and many checks here guard the step between the two. The
 * tests for GetAllProofs add a preference store in memory and look at what is written to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "engine/prefs/Prefs.h"
#include "game/data/CardController.h"
#include "game/data/CaseCatalogue.h"
#include "game/data/EvidenceController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ProofController.h"
#include "game/data/ToolsController.h"
#include "tests/game/data/CatalogueFixture.h"

namespace game {
namespace {

using CaseCatalogueTest = test::CatalogueFixture;

TEST_F(CaseCatalogueTest, ChaptersHoldTheirNumbersAndTexts) {
    const auto& chapters = CaseCatalogue::ChapterArray();
    // One entry per chapter, read with the same index as the chapters. The expected item counts
    // for GetAllProofs further down repeat these numbers and have to change with them.
    const std::array<int, 4> proofCounts{7, 8, 5, 7};
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(chapters[i].chapter, static_cast<int>(i) + 1);
        EXPECT_EQ(chapters[i].stageCount, 4);
        EXPECT_EQ(chapters[i].proofCount, proofCounts[i]);
        EXPECT_EQ(chapters[i].chapterName, "案" + n);
        EXPECT_EQ(chapters[i].presentation, "案" + n + "摘要");
    }
}

TEST_F(CaseCatalogueTest, EveryStageRowKeepsTheNumberingRules) {
    const auto& stages = CaseCatalogue::StageInfoArray();
    for (std::size_t position = 0; position < stages.size(); ++position) {
        const StageInfo& s = stages[position];
        SCOPED_TRACE("stageID " + std::to_string(s.stageID));
        const Chapter& chapter = CaseCatalogue::ChapterArray().at(s.chapter - 1);
        EXPECT_EQ(s.stageID, static_cast<int>(position));
        // Four stages a chapter, numbered without gaps: chapter 2, stage 4 gives 4 * 1 + 3 = 7,
        // the row with the sign "2-4" checked after the loop.
        EXPECT_EQ(s.stageID, 4 * (s.chapter - 1) + (s.stage - 1));
        EXPECT_EQ(s.stageSign, std::to_string(s.chapter) + "-" + std::to_string(s.stage));
        EXPECT_EQ(s.isChapterEnd, s.stage == chapter.stageCount);
        // The closing stage of a chapter costs no ticket, the others one each.
        EXPECT_EQ(s.Tickets, s.isChapterEnd ? 0 : 1);
        EXPECT_EQ(s.chapterName, "關" + std::to_string(s.stageID) + "案名");
        if (s.isChapterEnd) {
            // Here 0 to 0 stands for no notes at all, although 0 is also the id of a real note.
            // Code that reads the range has to look at isChapterEnd first.
            EXPECT_EQ(s.noteID_Start, 0);
            EXPECT_EQ(s.noteID_End, 0);
            EXPECT_EQ(s.stageIntro, "逐一提交證據");
        } else {
            EXPECT_EQ(s.stageIntro, "關" + std::to_string(s.stageID) + "簡介");
        }
    }
    EXPECT_EQ(stages[7].stageSign, "2-4");
    EXPECT_TRUE(stages[7].isChapterEnd);
    EXPECT_EQ(stages[7].Tickets, 0);
}

TEST_F(CaseCatalogueTest, NoteRangesOfStagesOneToThreeCoverTheChapterOnceInOrder) {
    for (const Chapter& chapter : CaseCatalogue::ChapterArray()) {
        SCOPED_TRACE("chapter " + std::to_string(chapter.chapter));
        // The note id the next stage must start with. Ranges include both ends, so it moves to
        // noteID_End + 1; in chapter 1, with seven notes, the last range has to end at 6 to leave
        // 7 here. A gap or an overlap fails at the stage where it occurs.
        int next = 0;
        for (const StageInfo& s : CaseCatalogue::StageInfoArray()) {
            // Closing stages carry zeros instead of a range and would break the chain.
            if (s.chapter != chapter.chapter || s.isChapterEnd)
                continue;
            EXPECT_EQ(s.noteID_Start, next);
            EXPECT_LE(s.noteID_Start, s.noteID_End);
            next = s.noteID_End + 1;
        }
        EXPECT_EQ(next, chapter.proofCount);
    }
}

using EvidenceCatalogueTest = test::CatalogueFixture;

TEST_F(EvidenceCatalogueTest, BothTablesOfEachChapterMatchItsProofCount) {
    for (const Chapter& chapter : CaseCatalogue::ChapterArray()) {
        const int c = chapter.chapter;
        SCOPED_TRACE("chapter " + std::to_string(c));
        const auto notes = EvidenceController::CaseFor(c);
        const auto proofs = ProofController::CaseFor(c);
        // Fatal checks, because the loop below uses one row number for both tables.
        ASSERT_EQ(static_cast<int>(notes.size()), chapter.proofCount);
        ASSERT_EQ(static_cast<int>(proofs.size()), chapter.proofCount);

        std::vector<int> proofIDs;
        for (std::size_t row = 0; row < notes.size(); ++row) {
            // Rows count from 0, the numbers within the texts from 1.
            const std::string n = std::to_string(row + 1);
            const std::string prefix = "案" + std::to_string(c);
            EXPECT_EQ(notes[row].ID, static_cast<int>(row));
            EXPECT_TRUE(notes[row].Answer == "A" || notes[row].Answer == "B");
            EXPECT_EQ(notes[row].QuestText, prefix + "題" + n);
            EXPECT_EQ(notes[row].Answer_A, prefix + "題" + n + "甲");
            EXPECT_EQ(notes[row].Answer_B, prefix + "題" + n + "乙");

            const Proof& proof = proofs[row];
            EXPECT_EQ(proof.ID, static_cast<int>(row));
            EXPECT_EQ(proof.ClassName, prefix + "類" + n);
            EXPECT_EQ(proof.Name, prefix + "證" + n);
            EXPECT_EQ(proof.Intro, prefix + "證" + n + "說明");
            // ProofID is the note's number counted from 1. It is checked fatally because ProofID -
            // 1 is used as an index right after: the first item of chapter 1 has ProofID 5 and so
            // belongs to notes[4].
            ASSERT_GE(proof.ProofID, 1);
            ASSERT_LE(proof.ProofID, chapter.proofCount);
            EXPECT_EQ(proof.Answer, notes[proof.ProofID - 1].Answer)
                << "an item's picture is the correct option of its note";
            proofIDs.push_back(proof.ProofID);
        }
        // Sorted, the ids must read 1, 2, 3 and so on. The range check above would let a repeated
        // id pass; here 1, 1, 3 differs from 1, 2, 3.
        std::sort(proofIDs.begin(), proofIDs.end());
        std::vector<int> oneToN(proofIDs.size());
        std::iota(oneToN.begin(), oneToN.end(), 1);
        EXPECT_EQ(proofIDs, oneToN) << "every note is the source of exactly one item";
    }
}

TEST_F(EvidenceCatalogueTest, ChapterOneItemsNameTheStageThatAsksTheirNote) {
    const auto& stages = CaseCatalogue::StageInfoArray();
    for (const Proof& proof : ProofController::Case001()) {
        const StageInfo& stage = stages.at(static_cast<std::size_t>(proof.StageID));
        EXPECT_EQ(stage.chapter, 1);
        // Note ids count from 0, so ProofID 5 is note 4, which must lie within the range of the
        // stage the item names.
        EXPECT_GE(proof.ProofID - 1, stage.noteID_Start);
        EXPECT_LE(proof.ProofID - 1, stage.noteID_End);
    }
    // The other chapters leave StageID at 0. That is also the id of the first stage, so the field
    // says nothing about where their items come from.
    for (int c = 2; c <= 4; ++c) {
        for (const Proof& proof : ProofController::CaseFor(c))
            EXPECT_EQ(proof.StageID, 0);
    }
}

TEST_F(EvidenceCatalogueTest, RowsThatTheScreensLookUp) {
    const Proof& first = ProofController::Case001()[0];
    EXPECT_EQ(first.ProofID, 5);
    EXPECT_EQ(first.Answer, "A");
    // The path is made of chapter, ProofID and answer letter. An item and the matching option of
    // its note therefore share one picture, as the next check shows.
    EXPECT_EQ(ProofController::PicturePath(1, first), "Evidence/E_ch1_5_A");
    EXPECT_EQ(EvidenceController::PicturePath(1, 5, "A"), "Evidence/E_ch1_5_A");
    EXPECT_EQ(EvidenceController::PicturePath(3, 2, "B"), "Evidence/E_ch3_2_B");
    // The last two items of chapter 2 stand in swapped order: row 6 has ProofID 8 and row 7 has
    // ProofID 7. A ProofID must be read from the row, not worked out from its position.
    EXPECT_EQ(ProofController::Case002()[6].ProofID, 8);
    EXPECT_EQ(ProofController::Case002()[7].ProofID, 7);
    EXPECT_EQ(ProofController::PicturePath(2, ProofController::Case002()[6]), "Evidence/E_ch2_8_B");
    EXPECT_EQ(EvidenceController::Case004()[1].Answer, "B");
}

TEST_F(EvidenceCatalogueTest, AChapterOutsideOneToFourSelectsNoTable) {
    for (int c : {0, -1, 5, 100}) {
        EXPECT_TRUE(EvidenceController::CaseFor(c).empty());
        EXPECT_TRUE(ProofController::CaseFor(c).empty());
    }
    // Comparing the data pointers shows that CaseFor() gives access to the table itself and not to
    // a copy of it.
    EXPECT_EQ(EvidenceController::CaseFor(3).data(), EvidenceController::Case003().data());
    EXPECT_EQ(ProofController::CaseFor(4).data(), ProofController::Case004().data());
}

class GetAllProofsTest : public test::CatalogueFixture {
  protected:
    void SetUp() override {
        // This override replaces the base version, which sets the content root and empties the
        // log, so it has to be called by hand.
        CatalogueFixture::SetUp();
        database = engine::Database::inMemory();
        store = std::make_unique<engine::PrefsStore>(*database);
        engine::Prefs::use(store.get());
    }
    // Prefs holds a plain pointer to the store, so it is detached before the fixture destroys the
    // store.
    void TearDown() override { engine::Prefs::use(nullptr); }

    // Counts the rows in the table itself, so a key written by mistake shows up even if no test
    // asks for it by name.
    int storedRows() {
        engine::Statement count = database->prepare("SELECT count(*) FROM prefs");
        count.step();
        return static_cast<int>(count.columnInt(0));
    }

    // The store works on this database. Members are destroyed in reverse order, so the database
    // has to be declared first to outlive it.
    std::unique_ptr<engine::Database> database;
    std::unique_ptr<engine::PrefsStore> store;
};

TEST_F(GetAllProofsTest, MarksEveryItemOfTheChapterAtTheZeroBasedIndex) {
    struct Case {
        int index;
        int chapter;
        int items;
        std::size_t logLines;
    };
    // Chapter 2 is the one that logs a line per item, eight in all; the other chapters log none.
    for (const Case& c : {Case{0, 1, 7, 0}, Case{1, 2, 8, 8}, Case{2, 3, 5, 0}, Case{3, 4, 7, 0}}) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        // Store and log start empty for each chapter, or the counts would include the previous
        // one.
        store->eraseAll();
        engine::Log::clear();
        ProofController::GetAllProofs(c.index);
        // The row count together with the loop below proves that exactly the items of this chapter
        // were written: as many rows as items, and each item reads Correct.
        EXPECT_EQ(storedRows(), c.items);
        for (int n = 1; n <= c.items; ++n) {
            EXPECT_EQ(PlayerPrefHelper::GetProofStatus(c.chapter, n), ProofStatus::Correct);
        }
        EXPECT_EQ(engine::Log::count("取得證據"), c.logLines);
    }
}

TEST_F(GetAllProofsTest, AnIndexOutsideZeroToThreeChangesNothing) {
    // Includes both ends of the int range, where turning the index into a chapter number or
    // stepping below it could overflow. The smallest value is written as a subtraction because
    // 2147483648 does not fit an int literal.
    for (int index : {4, -1, 2147483647, -2147483647 - 1}) {
        ProofController::GetAllProofs(index);
    }
    EXPECT_EQ(storedRows(), 0);
    EXPECT_FALSE(engine::Log::contains("取得證據"));
}

TEST_F(GetAllProofsTest, IsALayoutActionTakingTheIndex) {
    const engine::OpDecl* action = ProofController::Type().findOp("GetAllProofs");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->arg, engine::OpDecl::Arg::Int);
    ProofController controller;
    // Called through the declared action, as a layout would do it. Index 2 means chapter 3, which
    // has five items.
    action->invoke(controller, engine::Value::ofInt(2));
    EXPECT_EQ(PlayerPrefHelper::GetProofStatus(3, 5), ProofStatus::Correct);
    EXPECT_EQ(storedRows(), 5);
}

using ToolCatalogueTest = test::CatalogueFixture;

TEST_F(ToolCatalogueTest, ThreeToolsWithTheirPricesLocksAndLabels) {
    struct Row {
        int LevelLock;
        ToolUseTiming timing;
        const char* Timing;
        int UnlockPrice;
        int Price;
        const char* Condition;
    };
    // The position in this list is the tool's ID. The level stands both in LevelLock and in the
    // Condition text, so the two have to change together.
    const std::array<Row, 3> expected{{
        {1, ToolUseTiming::Note, "案件紀錄專用", 5, 3, "Lv1/使用道具幣購買"},
        {2, ToolUseTiming::Select, "對話選項專用", 10, 6, "Lv2/使用道具幣購買"},
        {2, ToolUseTiming::Presentation, "破案簡報專用", 10, 6, "Lv2/使用道具幣購買"},
    }};
    const auto& tools = ToolsController::ToolArray();
    for (std::size_t id = 0; id < tools.size(); ++id) {
        SCOPED_TRACE("tool " + std::to_string(id));
        const Tool& tool = tools[id];
        EXPECT_EQ(tool.ID, static_cast<int>(id));
        EXPECT_EQ(tool.Name, "道具" + std::to_string(id));
        EXPECT_EQ(tool.Intro, "道具" + std::to_string(id) + "說明");
        EXPECT_EQ(tool.LevelLock, expected[id].LevelLock);
        EXPECT_EQ(tool.Difficultty, 1);
        EXPECT_EQ(tool.Timing, expected[id].Timing);
        EXPECT_EQ(tool.Timing_ENUM, expected[id].timing);
        EXPECT_EQ(tool.UnlockPrice, expected[id].UnlockPrice);
        EXPECT_EQ(tool.Price, expected[id].Price);
        EXPECT_EQ(tool.Condition, expected[id].Condition);
    }
    // Tool pictures use the ID as it is, unlike card pictures, whose numbers are one higher.
    EXPECT_EQ(ToolsController::PicturePath(2), "Tool/Tool_2_0");
    EXPECT_EQ(ToolsController::IconPath(0), "Tool/ToolIcon_0_0");
}

using CardCatalogueTest = test::CatalogueFixture;

// A template, so that one set of checks serves all three card tables.
template <typename Cards>
void expectCards(const Cards& cards, const std::string& kind) {
    for (std::size_t id = 0; id < cards.size(); ++id) {
        EXPECT_EQ(cards[id].ID, static_cast<int>(id));
        EXPECT_EQ(cards[id].Name, kind + std::to_string(id));
        EXPECT_EQ(cards[id].Intro, kind + std::to_string(id) + "說明");
        // The price is kept as a negative amount, the same "-8" that the album prints on a card's
        // tag.
        EXPECT_EQ(cards[id].BuyPrice, -8);
    }
}

TEST_F(CardCatalogueTest, EighteenCardsAtEightCoinsEach) {
    // The sizes are checked separately because expectCards() loops over whatever is there and
    // would pass on an empty table. 8 + 6 + 4 makes the eighteen.
    EXPECT_EQ(CardController::GoldenArray().size(), 8u);
    EXPECT_EQ(CardController::MedalArray().size(), 6u);
    EXPECT_EQ(CardController::SpecialArray().size(), 4u);
    expectCards(CardController::GoldenArray(), "golden");
    expectCards(CardController::MedalArray(), "medal");
    expectCards(CardController::SpecialArray(), "special");
}

TEST_F(CardCatalogueTest, PresentationValuesPerType) {
    using T = IllustrationItemType;
    EXPECT_EQ(CardController::TypeLabel(T::Golden), "知識金卡");
    EXPECT_EQ(CardController::TypeLabel(T::Medal), "超級勳章");
    EXPECT_EQ(CardController::TypeLabel(T::Special), "特典圖卡");
    // Ids count from 0 and picture files from 1: golden card 0 is G_1, medal 5 is M_6.
    EXPECT_EQ(CardController::PicturePath(T::Golden, 0), "Collect/Gold/G_1");
    EXPECT_EQ(CardController::PicturePath(T::Medal, 5), "Collect/Medal/M_6");
    EXPECT_EQ(CardController::PicturePath(T::Special, 3), "Collect/Special/S_4");
    EXPECT_EQ(CardController::DetailSize(T::Golden).width, 560);
    EXPECT_EQ(CardController::DetailSize(T::Medal).height, 560);
    EXPECT_EQ(CardController::DetailSize(T::Special).width, 1000);
    EXPECT_EQ(CardController::DetailSize(T::Special).height, 750);
}

}  // namespace
}  // namespace game
