/*
 * Runs the progress getters and setters on a real database file and checks the stored rows behind
 * them. The fixture opens the database, puts a store on it and installs that store process-wide,
 * which is how the static helpers reach it. Tests go in through the helpers and look from the
 * other side through the store or plain SQL, or plant a raw value and read it through a helper.
 * Keys and stored numbers are compared literally, so renaming a key or renumbering an enumeration
 * shows up here.
 */
#include "game/data/PlayerPrefHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/DirectKeys.h"
#include "tests/engine/prefs/TempFolder.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

class PlayerPrefHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        // Some tests count log lines, so those of an earlier test must not remain.
        engine::Log::clear();
        database = engine::Database::open(folder / "casebook.db");
        store = std::make_unique<engine::PrefsStore>(*database);
        engine::Prefs::use(store.get());
    }
    // The pointer is cleared while the store still exists; the members are destroyed only after
    // TearDown.
    void TearDown() override { engine::Prefs::use(nullptr); }

    // Counts rows past the helpers, so a write under an unexpected key is noticed too. The
    // statement has to be stepped to its row before the column is read.
    int rowCount() {
        engine::Statement count = database->prepare("SELECT count(*) FROM prefs");
        count.step();
        return static_cast<int>(count.columnInt(0));
    }

    // Members are destroyed in reverse order: the store, then the database it uses, then the
    // folder holding the file. Changing this order would remove things still in use.
    engine::test::TempFolder folder;
    std::unique_ptr<engine::Database> database;
    std::unique_ptr<engine::PrefsStore> store;
};

TEST_F(PlayerPrefHelperTest, AFreshStoreGivesTheStartingValues) {
    // Tickets and bag start at 2 and the level at 1, so a plain zero for a missing key would be
    // wrong for these.
    EXPECT_EQ(P::GetTickets(), 2);
    EXPECT_EQ(P::GetSlot8Choice(), "");
    EXPECT_EQ(P::GetGameCoin(), 0);
    EXPECT_EQ(P::GetExp(), 0);
    EXPECT_EQ(P::GetLevel(), 1);
    EXPECT_EQ(P::GetNowBag(), 2);
    EXPECT_EQ(P::GetBackground(), 0);
    EXPECT_EQ(P::GetGameTiming(), GameTiming::None);
    for (int chapter = 1; chapter <= 4; ++chapter) {
        EXPECT_EQ(P::GetNowStageID(chapter), 0);
        EXPECT_EQ(P::GetChapterStatus(chapter), ChapterStatus::Lock);
        for (int stage = 1; stage <= 4; ++stage) {
            EXPECT_EQ(P::GetStageStatus(chapter, stage), StageStatus::Lock);
            EXPECT_EQ(P::GetFirstClickPlay(chapter, stage), 0);
            EXPECT_EQ(P::GetFirstPlayStatus(chapter, stage), 0);
        }
        // The numbers run past the proofs of some chapters, chapter 3 having five, and such keys
        // read as the default too.
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(P::GetNote(chapter, n), NoteStatus::Undo);
            EXPECT_EQ(P::GetProofStatus(chapter, n), ProofStatus::False);
        }
    }
    // These ids count from 0, whereas chapters, stages, notes and proofs count from 1.
    for (int id = 0; id < 16; ++id)
        EXPECT_EQ(P::GetNoteTip(id), 0);
    for (int id = 0; id < 8; ++id) {
        EXPECT_EQ(P::GetGoldenStatus(id), IllustrationItemStatus::Lock);
        EXPECT_EQ(P::GetMedalStatus(id), IllustrationItemStatus::Lock);
        EXPECT_EQ(P::GetSpecialStatus(id), IllustrationItemStatus::Lock);
    }
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(P::GetToolStatus(id), ToolItemStatus::Lock);
        EXPECT_EQ(P::GetToolCount(id), 0);
        EXPECT_EQ(P::GetToolBag(id), 0);
        EXPECT_EQ(P::GetToolBagStatus(id), ToolBagStatus::Lock);
    }
    EXPECT_EQ(DirectKeys::GetAskStoreRequest(), RateRequestStatus::Hide);
    EXPECT_EQ(DirectKeys::GetChapterEnd(), 0);
    EXPECT_EQ(rowCount(), 0) << "reading writes nothing";
}

// One row of the key table. Enumerations are cast to int in get, so that stored can be compared
// with both the raw value and the getter's answer.
struct KeyCase {
    const char* key;
    int stored;
    std::function<void()> set;
    std::function<int()> get;
};

// Each setter writes exactly one key, spelt exactly as the saved games have it.
TEST_F(PlayerPrefHelperTest, EachSetterWritesItsExactKey) {
    // The separators differ by key: NOTE2-3 has a hyphen, STAGESTATUS1_2 one underscore,
    // PROOFSTATUS4__5 two, and a selection key has a space after its colon. Keys built from two
    // numbers use two different ones, so swapped arguments would be caught: SetNote(2, 3) must not
    // end up in NOTE3-2.
    const std::vector<KeyCase> cases{
        {"TICKETS", 7, [] { P::SetTickets(7); }, [] { return P::GetTickets(); }},
        {"GAMECOIN", 35, [] { P::SetGameCoin(35); }, [] { return P::GetGameCoin(); }},
        {"EXP", 15, [] { P::SetExp(15); }, [] { return P::GetExp(); }},
        {"LEVEL", 3, [] { P::SetLevel(3); }, [] { return P::GetLevel(); }},
        {"STAGEID3", 2, [] { P::SetNowStageID(3, 2); }, [] { return P::GetNowStageID(3); }},
        {"NOTETIP6", 1, [] { P::SetNoteTip(6, 1); }, [] { return P::GetNoteTip(6); }},
        {"NOTETIP15", 1, [] { P::SetNoteTip(15, 1); }, [] { return P::GetNoteTip(15); }},
        {"NOWBAG", 3, [] { P::SetNowBag(3); }, [] { return P::GetNowBag(); }},
        {"NOTE2-3", 2, [] { P::SetNote(2, 3, NoteStatus::Failure); },
         [] { return static_cast<int>(P::GetNote(2, 3)); }},
        {"NOTE1-10", 1, [] { P::SetNote(1, 10, NoteStatus::Success); },
         [] { return static_cast<int>(P::GetNote(1, 10)); }},
        {"BACKGROUND", 4, [] { P::SetBackground(4); }, [] { return P::GetBackground(); }},
        {"GAMETIMING", 4, [] { P::SetGameTiming(GameTiming::Presentation); },
         [] { return static_cast<int>(P::GetGameTiming()); }},
        {"CHAPTERSTATUS2", 3, [] { P::SetChapterStatus(2, ChapterStatus::Complete); },
         [] { return static_cast<int>(P::GetChapterStatus(2)); }},
        {"STAGESTATUS1_2", 3, [] { P::SetStageStatus(1, 2, StageStatus::Done); },
         [] { return static_cast<int>(P::GetStageStatus(1, 2)); }},
        {"FIRSTCLICKPLAY4_3", 1, [] { P::SetFirstClickPlay(4, 3, 1); },
         [] { return P::GetFirstClickPlay(4, 3); }},
        {"FIRSTPLAYSTATUS2_4", 1, [] { P::SetFirstPlayStatus(2, 4, 1); },
         [] { return P::GetFirstPlayStatus(2, 4); }},
        {"PROOFSTATUS4__5", 1, [] { P::SetProofStatus(4, 5, ProofStatus::Correct); },
         [] { return static_cast<int>(P::GetProofStatus(4, 5)); }},
        {"GOLDENUNLOCK0", 2, [] { P::SetGoldenStatus(0, IllustrationItemStatus::Buy); },
         [] { return static_cast<int>(P::GetGoldenStatus(0)); }},
        {"MEDALUNLOCK5", 1, [] { P::SetMedalStatus(5, IllustrationItemStatus::Unlock); },
         [] { return static_cast<int>(P::GetMedalStatus(5)); }},
        {"SPECIALUNLOCK3", 2, [] { P::SetSpecialStatus(3, IllustrationItemStatus::Buy); },
         [] { return static_cast<int>(P::GetSpecialStatus(3)); }},
        {"TOOLUNLOCK1", 1, [] { P::SetToolStatus(1, ToolItemStatus::Unlockable); },
         [] { return static_cast<int>(P::GetToolStatus(1)); }},
        {"TOOLCOUNT2", 1, [] { P::SetToolCount(2, true); }, [] { return P::GetToolCount(2); }},
        {"TOOLBAG1", 2, [] { P::SetToolBag(1, 2); }, [] { return P::GetToolBag(1); }},
        {"TOOLBAGSTATUS0", 2, [] { P::SetToolBagStatus(0, ToolBagStatus::Equiped); },
         [] { return static_cast<int>(P::GetToolBagStatus(0)); }},
        {"AskStoreRequest", 1, [] { DirectKeys::SetAskStoreRequest(RateRequestStatus::Show); },
         [] { return static_cast<int>(DirectKeys::GetAskStoreRequest()); }},
        {"ChapterEnd", 1, [] { DirectKeys::SetChapterEnd(1); },
         [] { return DirectKeys::GetChapterEnd(); }},
        {"Level_2_3_Selection: B12", 1,
         [] { DirectKeys::SetSelectionPaid(DirectKeys::SelectionKey("Level_2_3", "B12")); },
         [] { return DirectKeys::GetSelectionPaid("Level_2_3_Selection: B12") ? 1 : 0; }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        // With an empty table, the single row counted below must come from this setter.
        // SetToolCount also needs it, as it changes the count already there instead of replacing
        // it.
        store->eraseAll();
        c.set();
        EXPECT_EQ(rowCount(), 1);
        // The fallback -999 is not an expected value in the table, so a missing key cannot pass
        // for a stored one.
        EXPECT_EQ(store->getInt(c.key, -999), c.stored);
        EXPECT_EQ(c.get(), c.stored);
    }
}

// This key stands apart from the table above because that one compares integers.
TEST_F(PlayerPrefHelperTest, TheSlot8ChoiceIsAText) {
    P::SetSlot8Choice("我要去現場看看");
    EXPECT_EQ(store->getText("SLOT8CHOICE"), "我要去現場看看");
    EXPECT_EQ(P::GetSlot8Choice(), "我要去現場看看");
}

// The flag picks the direction, true for one more and false for one less. Tool 0 goes 0, 1, 0, -1
// while tool 1 is counted up to 3 under its own key.
TEST_F(PlayerPrefHelperTest, ToolCountAddsOrTakesOneUnitPerCall) {
    P::SetToolCount(0, true);
    EXPECT_EQ(store->getInt("TOOLCOUNT0", -999), 1);
    P::SetToolCount(0, false);
    EXPECT_EQ(store->getInt("TOOLCOUNT0", -999), 0);
    P::SetToolCount(0, false);
    EXPECT_EQ(P::GetToolCount(0), -1) << "the count has no lower bound";
    P::SetToolCount(1, true);
    P::SetToolCount(1, true);
    P::SetToolCount(1, true);
    EXPECT_EQ(P::GetToolCount(1), 3);
    EXPECT_EQ(P::GetToolCount(0), -1);
    // The largest int is planted directly, as reaching it one unit at a time is not practical.
    store->setInt("TOOLCOUNT2", 2147483647);
    P::SetToolCount(2, true);
    EXPECT_EQ(P::GetToolCount(2), 2147483647) << "stays at the 32-bit edge instead of wrapping";
}

TEST_F(PlayerPrefHelperTest, AStoredStatusOutsideItsEnumerationReadsAsTheDefault) {
    // Written through the store because the typed setters take enumeration values and would not
    // normally supply a 9.
    store->setInt("CHAPTERSTATUS1", 9);
    store->setInt("STAGESTATUS1_1", -1);
    store->setInt("AskStoreRequest", 3);
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Lock);
    // The second read gives the default again, but the count below stays at one: the same bad
    // value is logged once, not at each read.
    EXPECT_EQ(P::GetChapterStatus(1), ChapterStatus::Lock);
    EXPECT_EQ(P::GetStageStatus(1, 1), StageStatus::Lock);
    EXPECT_EQ(DirectKeys::GetAskStoreRequest(), RateRequestStatus::Hide);
    EXPECT_EQ(engine::Log::count("CHAPTERSTATUS1 的值 9"), 1u);
    EXPECT_TRUE(engine::Log::contains("STAGESTATUS1_1 的值 -1"));
    EXPECT_EQ(store->getInt("CHAPTERSTATUS1", 0), 9) << "reading leaves the stored value alone";
}

TEST_F(PlayerPrefHelperTest, LevelStringAndChoiceKeys) {
    EXPECT_EQ(DirectKeys::LevelString(2, 3), "Level_2_3");
    EXPECT_EQ(DirectKeys::SelectionKey(DirectKeys::LevelString(1, 1), "A"),
              "Level_1_1_Selection: A");
    const std::string key = DirectKeys::SelectionKey("Level_4_2", "c7");
    EXPECT_FALSE(DirectKeys::GetSelectionPaid(key));
    DirectKeys::SetSelectionPaid(key);
    EXPECT_TRUE(DirectKeys::GetSelectionPaid(key));
    // The level is part of the key, so paying for c7 in Level_4_2 leaves c7 in Level_4_1 unpaid.
    EXPECT_FALSE(DirectKeys::GetSelectionPaid(DirectKeys::SelectionKey("Level_4_1", "c7")));
}

TEST_F(PlayerPrefHelperTest, ProgressIsThereAfterTheGameRestarts) {
    P::SetGameCoin(12);
    P::SetStageStatus(3, 4, StageStatus::Reading);
    P::SetSlot8Choice("離開");
    // The restart is played by taking everything down in order: pointer, store, database.
    // Reopening the same path then has to get the values from the file, not from objects still in
    // memory.
    engine::Prefs::use(nullptr);
    store.reset();
    database.reset();

    database = engine::Database::open(folder / "casebook.db");
    store = std::make_unique<engine::PrefsStore>(*database);
    // Installing the new store also lets TearDown work as in the other tests.
    engine::Prefs::use(store.get());
    EXPECT_EQ(P::GetGameCoin(), 12);
    EXPECT_EQ(P::GetStageStatus(3, 4), StageStatus::Reading);
    EXPECT_EQ(P::GetSlot8Choice(), "離開");
}

}  // namespace
}  // namespace game
