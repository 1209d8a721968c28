/*
 * Plays the game from its first stage with a fixed way of answering, then checks the result, the
 * coverage gathered on the way and the chapter states left in the save. Each test works in a
 * temporary folder, with the save under "data" and, where the content has to be damaged, an
 * altered copy under "content". Two tests play the shipped content to its end; the other two spoil
 * the conversation of stage 1-1 and expect the play to stop with a failure naming the stage, the
 * file and the entry.
 */
#include "app/playthrough/PlayThrough.h"

#include "app/playthrough/StageReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/data/PlayerPrefHelper.h"
#include "tests/engine/prefs/TempFolder.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;
using game::ChapterStatus;
using P = game::PlayerPrefHelper;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

class PlayThrough : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setStderrEnabled(false); }

    // The save and the screenshot of a stuck stage go below the data folder set here, where
    // storedChapter and the screenshot check look for them afterwards.
    PlayThroughResult play(StrategyKind strategy, const fs::path& content = CASEBOOK_CONTENT_DIR) {
        PlayThroughOptions options;
        options.strategy = strategy;
        options.dataDir = folder / "data";
        options.content = content;
        return playThrough(options);
    }

    // What the play left in its database, read back as the game would on its next start.
    ChapterStatus storedChapter(int chapter) {
        auto database = engine::Database::open(folder / "data" / "casebook.db");
        engine::PrefsStore store(*database);
        // The current preferences point at a store on this function's stack, so they must be set
        // back to null before it returns. The status is copied out first for that reason.
        engine::Prefs::use(&store);
        const ChapterStatus status = P::GetChapterStatus(chapter);
        engine::Prefs::use(nullptr);
        return status;
    }

    engine::test::TempFolder folder;
};

TEST_F(PlayThrough, FirstChoicesAndRightAnswersSolveEveryCase) {
    const PlayThroughResult result = play(StrategyKind::First);
    ASSERT_TRUE(result.ok) << result.failure;
    // Each stage is played once here; with wrong answers the count doubles.
    EXPECT_EQ(result.stagesPlayed, 16);
    EXPECT_THAT(result.coverage.reportOutcomes(),
                IsSupersetOf({"chapter 1 solved", "chapter 2 solved", "chapter 3 solved",
                              "chapter 4 solved"}));
    for (int chapter = 1; chapter <= 4; ++chapter)
        EXPECT_EQ(storedChapter(chapter), ChapterStatus::Complete) << "chapter " << chapter;
    // One way of choosing leaves the other branches unseen, so only more than half is asked for.
    // The division rounds down: of 101 entries, 51 must be reached.
    EXPECT_GT(result.coverage.entriesReached(), result.coverage.entriesInAll() / 2);
    // The scenes move the stages between the places the cases visit, the report rooms too.
    EXPECT_GE(result.coverage.backgroundsShown().size(), 30u);
    EXPECT_THAT(result.coverage.backgroundsShown(),
                IsSupersetOf({"Background/duty_room", "Background/storeroom", "Background/stage1-4",
                              "Background/stage4-4"}));
    std::ostringstream report;
    result.coverage.print(report);
    EXPECT_THAT(report.str(), HasSubstr("backgrounds shown: " +
                                        std::to_string(result.coverage.backgroundsShown().size())));
}

TEST_F(PlayThrough, EveryAnswerWrongLeavesEachCaseUnsolvedAndItsReplaySolvesIt) {
    const PlayThroughResult result = play(StrategyKind::Wrong);
    ASSERT_TRUE(result.ok) << result.failure;
    // Each chapter twice: wrong to the unsolved end, then replayed to open the next one.
    EXPECT_EQ(result.stagesPlayed, 32);
    // A superset check, so further outcomes, such as the replays that solve the earlier chapters,
    // do no harm.
    EXPECT_THAT(result.coverage.reportOutcomes(),
                IsSupersetOf({"chapter 1 unsolved", "chapter 2 unsolved", "chapter 3 unsolved",
                              "chapter 4 unsolved", "chapter 4 solved"}));
    std::ostringstream report;
    result.coverage.print(report);
    // The counts are equal because each note is met twice, answered wrong on the first pass and
    // right in the replay.
    EXPECT_THAT(report.str(), HasSubstr("notes answered right: 27, wrong: 27"));
}

// A stage whose conversation stops after its second line, with neither a choice nor the
// reward: the play stops there and says where.
TEST_F(PlayThrough, AConversationThatLeadsNowhereStopsThePlayWithItsStageEntryAndAScreenshot) {
    const fs::path content = folder / "content";
    // The damage is done to a copy, never to the shipped folder. The recursive option brings along
    // the subfolders, among them the conversations.
    fs::copy(CASEBOOK_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path file = content / "conversations" / "stage1-1.yaml";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string cut = "        links: [3]\n";
    const std::size_t at = text.find(cut);
    // Stops the test if the conversation no longer contains this exact text, indentation included;
    // replace would throw on a position of npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, cut.size(), "        links: []\n");
    std::ofstream(file) << text;

    const PlayThroughResult result = play(StrategyKind::First, content);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.failure, HasSubstr("stage 1-1: "));
    EXPECT_THAT(result.failure, HasSubstr("stage1-1.yaml:"));
    EXPECT_THAT(result.failure, HasSubstr("(stage1-1, entry 2)"));
    const fs::path shot = folder / "data" / "stuck-1-1.png";
    EXPECT_THAT(result.failure, HasSubstr(shot.string()));
    EXPECT_TRUE(fs::exists(shot));
}

// A line that links to itself: every tap shows it again, and the play stops as stalled instead
// of tapping for the whole stage's hour.
TEST_F(PlayThrough, ALineThatLinksToItselfStopsThePlayAsStalledWithTheEntryAndTheTaps) {
    const fs::path content = folder / "content";
    fs::copy(CASEBOOK_CONTENT_DIR, content, fs::copy_options::recursive);
    // The copied content already has a file of this name, and without overwrite_existing the copy
    // would fail.
    fs::copy_file(fs::path(CASEBOOK_TEST_DATA_DIR) / "self_link.yaml",
                  content / "conversations" / "stage1-1.yaml",
                  fs::copy_options::overwrite_existing);

    const PlayThroughResult result = play(StrategyKind::First, content);
    EXPECT_FALSE(result.ok);
    // The number is taken from the reader's own constant, so the test follows when that limit is
    // changed.
    EXPECT_THAT(
        result.failure,
        HasSubstr("stage 1-1: stalled: " + std::to_string(StageReader::kStallTaps) + " taps"));
    EXPECT_THAT(result.failure, HasSubstr("last line shown: "));
    EXPECT_THAT(result.failure, HasSubstr("stage1-1.yaml:13 (stage1-1, entry 2)"));
}

}  // namespace
}  // namespace playthrough
