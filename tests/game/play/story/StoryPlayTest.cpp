/*
 * Plays story stages from their opening screen to their reward by taps, then checks what the play
 * left in the player's saved data: note results, coins, the card, tickets and stage status. A test
 * opens a stage, lets its first seconds pass and gives a StageReader two callbacks, one to pick
 * choices and one to answer notebook questions. playToReward runs until the reward button shows,
 * and only then can collectReward tap it. Saved data carries over from one play to the next inside
 * a test, so later checks build on earlier plays.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/playthrough/StageReader.h"
#include "dialogue/DialogueController.h"
#include "game/data/EvidenceController.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/StageBackdrop.h"
#include "services/ServiceHub.h"
#include "tests/game/shell/GameFixture.h"

namespace game::test {
namespace {

using P = PlayerPrefHelper;
using playthrough::StageReader;
using ::testing::Contains;
using ::testing::ElementsAreArray;

// Ends in a slash because the name of a child, such as Header, is appended to it.
constexpr const char* kStageTiles = "Canvas/Page1/ChapterScroll/Column/Chapter1/";
constexpr const char* kReward = "Canvas/PopCanvas/Panel_Reward/Card/Button_GetReward";
constexpr const char* kNextStage = "Canvas/PopCanvas/Panel_NextStage";
constexpr const char* kStartNext =
    "Canvas/PopCanvas/Panel_NextStage/Panel_ReadingNext/Button_Start";
// Game time a reader gets for one stage: a player reading fast takes a few minutes.
constexpr float kStageSeconds = 15 * 60;

// Notes count from 1 and the case's entries from 0, so note 3 reads index 2. The note must be at
// least 1, since 0 would turn into a huge unsigned index.
std::string correctAnswer(int chapter, int note) {
    return EvidenceController::CaseFor(chapter)[static_cast<std::size_t>(note - 1)].Answer;
}
// A question has two options, A and B, so the wrong answer is simply the other one.
std::string wrongAnswer(int chapter, int note) {
    return correctAnswer(chapter, note) == "A" ? "B" : "A";
}

// The story stages played through the real screens, conversations and notebook, as a player
// taps through them.
class StoryPlay : public GameFixture {
  protected:
    // The callbacks run later, inside playToReward, so whatever they capture by reference must
    // live until that call returns.
    StageReader reader(StageReader::ChoicePicker choose, StageReader::NoteAnswerer answer) {
        return StageReader(*harness, std::move(choose), std::move(answer));
    }
    // With three choices on screen this takes 0 and last takes 2, the two ends of the menu.
    static int first(int) { return 0; }
    // Needs a count of at least 1, as 0 would give -1.
    static int last(int count) { return count - 1; }

    // The stage select's start page of stage 1-1, then Play.
    void startFirstStageFromItsPage() {
        open("000_LevelScene");
        ASSERT_TRUE(harness->tap(std::string(kStageTiles) + "Header"));
        harness->seconds(0.6f);
        ASSERT_TRUE(harness->tap(std::string(kStageTiles) + "StageItem/Stage1"));
        harness->seconds(1);
        ASSERT_TRUE(harness->tap("Canvas/Panel_StartStage/Content/Button_Play"));
        harness->frames(1);
        ASSERT_EQ(world->screenName(), "stage1-1");
    }

    // Call it after playToReward returned true, when the reward button is on screen. It ends with
    // the next-stage panel open, which is where a test can go on to the next stage. Helpers that
    // use ASSERT macros have to return void, because a failed one returns without a value.
    void collectReward() {
        ASSERT_TRUE(harness->tap(kReward));
        harness->seconds(1);
        ASSERT_TRUE(active(kNextStage));
    }

    // Names come in queue order and other kinds of event are left out. Callers should look for a
    // name among them rather than compare the whole list, since a play may queue several.
    std::vector<std::string> designEvents() const {
        std::vector<std::string> names;
        for (const services::QueuedEvent& e : hub->queuedAnalytics().queue().events()) {
            if (e.kind == "design")
                names.push_back(e.name);
        }
        return names;
    }
};

TEST_F(StoryPlay, StageOneFromItsStartPageToTheNextStagePanelAndAReplayThatPaysOnce) {
    startFirstStageFromItsPage();
    StageReader firstPlay = reader(first, [](int n) { return correctAnswer(1, n); });
    ASSERT_TRUE(firstPlay.playToReward(kStageSeconds)) << firstPlay.stuck;
    EXPECT_GT(firstPlay.lines, 60) << "a stage plays for minutes";
    EXPECT_EQ(firstPlay.notesAnswered, (std::vector<int>{1, 2}));
    EXPECT_EQ(P::GetNote(1, 1), NoteStatus::Success);
    EXPECT_EQ(P::GetNote(1, 2), NoteStatus::Success);
    EXPECT_EQ(P::GetNoteTip(0), 0);
    EXPECT_THAT(designEvents(), Contains("note1-1 : Success"));
    EXPECT_EQ(firstPlay.cardsSeen, 1);
    EXPECT_EQ(P::GetGoldenStatus(1), IllustrationItemStatus::Unlock) << "the stage's card";

    // Read after the last choice but before the reward tap, so the reward's share can be told
    // apart. With 12 coins here, the checks below want 17 after the first reward, still 17 after
    // the replay's choices, and 18 after the second reward.
    const int coinsBeforeReward = P::GetGameCoin();
    EXPECT_GT(coinsBeforeReward, 0) << "choices along the way paid coins";
    collectReward();
    harness->seconds(2);
    EXPECT_EQ(P::GetGameCoin(), coinsBeforeReward + 5) << "the first clear pays 5";
    EXPECT_EQ(P::GetFirstPlayStatus(1, 1), 1);

    // The same stage again, the same choices: no choice pays twice, the reward pays 1.
    open("stage1-1");
    harness->seconds(4.5f);
    StageReader replay = reader(first, [](int n) { return correctAnswer(1, n); });
    ASSERT_TRUE(replay.playToReward(kStageSeconds)) << replay.stuck;
    EXPECT_EQ(P::GetGameCoin(), coinsBeforeReward + 5);
    collectReward();
    harness->seconds(2);
    EXPECT_EQ(P::GetGameCoin(), coinsBeforeReward + 6);
}

// Twelve stages are played twice over the same saved data, first with right answers and then with
// wrong ones. The second play therefore also shows that a new answer replaces the stored result,
// from Success to Failure.
TEST_F(StoryPlay, EveryStoryStageReachesItsRewardByFirstOrLastChoicesAndRightOrWrongAnswers) {
    struct Case {
        const char* screen;
        int chapter;
        // Ids count from 0 with four to a chapter: stage2-1 is 4, and stage4-3 is 3 * 4 + 2 = 14.
        int stageId;
        std::vector<int> notes;  // asked in this order, each once
    };
    const Case stages[] = {
        {"stage1-1", 1, 0, {1, 2}},     {"stage1-2", 1, 1, {3, 4, 5, 6}},
        {"stage1-3", 1, 2, {7}},        {"stage2-1", 2, 4, {1, 2, 3, 4}},
        {"stage2-2", 2, 5, {5, 6}},     {"stage2-3", 2, 6, {7, 8}},
        {"stage3-1", 3, 8, {1, 2}},     {"stage3-2", 3, 9, {3, 4}},
        {"stage3-3", 3, 10, {5}},       {"stage4-1", 4, 12, {1, 2, 3}},
        {"stage4-2", 4, 13, {4, 5, 6}}, {"stage4-3", 4, 14, {7}},
    };
    for (const Case& stage : stages) {
        for (const bool wrong : {false, true}) {
            // Refilled before each play so that the count never depends on the plays before it.
            P::SetTickets(5);
            open(stage.screen);
            harness->seconds(4.5f);
            // Every story stage moves to at least one place besides the one it opens on.
            const std::string opening = StageBackdrop::instance->picture();
            std::vector<std::string> places =
                StageBackdrop::namesIn(dialogue::DialogueController::instance()->database());
            // The database lists places by name while the backdrop reports a picture, so each name
            // is turned into its picture before the two are compared.
            std::erase_if(places, [&](const std::string& name) {
                return StageBackdrop::pictureOf(name) == opening;
            });
            EXPECT_FALSE(places.empty()) << stage.screen;
            const int chapter = stage.chapter;
            // One flag drives both callbacks: first choices go with right answers and last choices
            // with wrong ones. The other two pairings are not played.
            StageReader play = reader(wrong ? last : first, [wrong, chapter](int n) {
                return wrong ? wrongAnswer(chapter, n) : correctAnswer(chapter, n);
            });
            ASSERT_TRUE(play.playToReward(kStageSeconds)) << stage.screen << ": " << play.stuck;
            // Compares order and length as well, so a note asked twice, skipped or out of turn
            // fails.
            EXPECT_THAT(play.notesAnswered, ElementsAreArray(stage.notes)) << stage.screen;
            for (int note : stage.notes)
                EXPECT_EQ(P::GetNote(stage.chapter, note),
                          wrong ? NoteStatus::Failure : NoteStatus::Success)
                    << stage.screen << " note " << note;
            EXPECT_EQ(P::GetNoteTip(stage.stageId), wrong ? 1 : 0) << stage.screen;
            collectReward();
        }
    }
}

TEST_F(StoryPlay, StartingTheNextStageFromThePanelPlaysIt) {
    // Exactly one ticket, so the 0 checked below shows that going on to stage 1-2 used it up.
    P::SetTickets(1);
    open("stage1-1");
    harness->seconds(4.5f);
    StageReader play = reader(first, [](int n) { return correctAnswer(1, n); });
    ASSERT_TRUE(play.playToReward(kStageSeconds)) << play.stuck;
    collectReward();
    ASSERT_TRUE(harness->tap(kStartNext));
    harness->frames(2);
    EXPECT_EQ(world->screenName(), "stage1-2");
    EXPECT_EQ(P::GetTickets(), 0);
    EXPECT_EQ(P::GetStageStatus(1, 1), StageStatus::Done);
    EXPECT_EQ(P::GetStageStatus(1, 2), StageStatus::Reading);
    harness->seconds(4.5f);
    StageReader next = reader(first, [](int n) { return correctAnswer(1, n); });
    ASSERT_TRUE(next.playToReward(kStageSeconds)) << next.stuck;
    EXPECT_EQ(next.notesAnswered, (std::vector<int>{3, 4, 5, 6}));
}

}  // namespace
}  // namespace game::test
