/*
 * Tests two things kept beside the save slots: the transcript of a stage, and the point at which
 * an interrupted conversation can be taken up. The stores are checked against a real database
 * file, often through a second store object so that the answer comes from the file. Finding the
 * entry to resume works on the content alone, which lets the tests rename conversations in the
 * text and load it again. The last test gives such an entry to a ConversationRunner and watches
 * which lines appear and which scripts run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogue/ConversationRunner.h"
#include "dialogue/DatabaseLoader.h"
#include "dialogue/DialogueState.h"
#include "dialogue/ScriptEngine.h"
#include "dialogue/Sequencer.h"
#include "dialogue/save/ResumePoints.h"
#include "dialogue/save/TranscriptStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Database.h"
#include "tests/engine/prefs/TempFolder.h"

namespace dialogue {
namespace {

using Kind = TranscriptRecord::Kind;

// The scripts add 1, 10 and 100, so the digits of Steps tell which entries ran: 11 means entries 0
// and 1 of talk. Entry 1 has no text and is passed without a stop, and entry 2 leads into the
// other conversation.
const char* kTalk = R"(
version: 1
actors:
  - {name: Rookie, player: true}
  - {name: Mentor}
variables:
  Steps: 0
conversations:
  - title: talk
    actor: Rookie
    conversant: Mentor
    entries:
      - {id: 0, speaker: Mentor, text: 一, script: 'Variable["Steps"] = Variable["Steps"] + 1', links: [1]}
      - {id: 1, speaker: Mentor, script: 'Variable["Steps"] = Variable["Steps"] + 10', links: [2]}
      - {id: 2, speaker: Mentor, text: 二, links: [{conversation: aside, entry: 0}]}
  - title: aside
    actor: Rookie
    conversant: Mentor
    entries:
      - {id: 0, speaker: Mentor, text: 旁白, script: 'Variable["Steps"] = Variable["Steps"] + 100'}
)";

std::shared_ptr<const DialogueDatabase> databaseOf(const std::string& text) {
    DatabaseLoader loader;
    loader.addText(text, "talk.yaml");
    // Checked before finish, so it covers what adding the text reported. The cases that rename
    // aside leave entry 2 of talk linking to the old title.
    EXPECT_EQ(loader.errors(), std::vector<std::string>{});
    return std::make_shared<const DialogueDatabase>(loader.finish());
}

class Stored : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        database = engine::Database::open(folder / "casebook.db");
    }

    // Declared before the database, so the file is closed before the folder goes.
    engine::test::TempFolder folder;
    std::unique_ptr<engine::Database> database;
};

const std::vector<TranscriptRecord> kRecords{
    {Kind::Line, "老葛", "Portraits/laoge", "先看，再問。"},
    {Kind::Choice, "菜鳥", "Portraits/rookie", "為什麼？"},
    {Kind::Answer, "", "", "誰最後離開倉庫？：阿伯"},
};

TEST_F(Stored, ATranscriptKeepsItsRecordsInOrderPerStageUntilItStartsOver) {
    TranscriptStore store(*database);
    for (const TranscriptRecord& r : kRecords)
        ASSERT_TRUE(store.append(3, r));
    ASSERT_TRUE(store.append(4, kRecords[0]));
    // A new store object has seen none of the appends, so the records and their order must come
    // from the database.
    EXPECT_EQ(TranscriptStore(*database).load(3), kRecords);
    EXPECT_EQ(store.load(4), std::vector<TranscriptRecord>{kRecords[0]});
    ASSERT_TRUE(store.clear(3));
    EXPECT_TRUE(store.load(3).empty());
    EXPECT_EQ(store.load(4).size(), 1u);
}

TEST_F(Stored, ADamagedTranscriptReadsAsEmptyAndTheNextRecordStartsItOver) {
    // Positions count from 0, so deleting position 2 takes the last record and leaves no gap. The
    // positions alone would not give that away.
    const char* damages[] = {
        "UPDATE dialogue_transcript_line SET text = 'x' WHERE position = 1",
        "DELETE FROM dialogue_transcript_line WHERE position = 2",
        "UPDATE dialogue_transcript SET format = 9",
        "UPDATE dialogue_transcript_line SET kind = 'shout' WHERE position = 0",
        "DELETE FROM dialogue_transcript",  // records left without their header
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        TranscriptStore store(*database);
        // Starts each round from nothing, whatever the round before left behind.
        store.clear(3);
        for (const TranscriptRecord& r : kRecords)
            store.append(3, r);
        ASSERT_TRUE(database->execute(damage));
        engine::Log::clear();
        EXPECT_TRUE(store.load(3).empty());
        // Compares pointers, which works because damage is taken from this same array. For records
        // without a header the log is not checked.
        if (damage != damages[4]) {
            EXPECT_TRUE(engine::Log::contains("損壞"));
        }
        // The list holds exactly this record afterwards, so the append has to drop the damaged
        // remains and not add to them.
        ASSERT_TRUE(store.append(3, kRecords[1]));
        EXPECT_EQ(store.load(3), std::vector<TranscriptRecord>{kRecords[1]});
    }
}

TEST_F(Stored, AResumePointKeepsItsPathAndStateAndIsGoneOnceRemoved) {
    const auto talk = databaseOf(kTalk);
    DialogueState left(talk);
    // 11 is what Steps would hold after entries 0 and 1, in keeping with a path that has reached
    // entry 2.
    left.setVariable("Steps", Variant::ofInt(11));
    const ResumePoint point{{{"talk", 0}, {"talk", 2}}};
    ResumePoints points(*database);
    ASSERT_TRUE(points.save(5, point, left));
    EXPECT_FALSE(points.exists(6));

    DialogueState fresh(talk);
    // Load gives back the path and writes the saved variables into the state passed to it, which
    // started with Steps at 0.
    const std::optional<ResumePoint> read = ResumePoints(*database).load(5, fresh);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->path, point.path);
    EXPECT_EQ(fresh.asInt("Steps"), 11);

    ASSERT_TRUE(points.remove(5));
    EXPECT_FALSE(points.exists(5));
    DialogueState untouched(talk);
    EXPECT_FALSE(points.load(5, untouched));
    // A point with an empty path names no entry to return to, so it is refused.
    EXPECT_FALSE(points.save(5, ResumePoint{}, left));
}

TEST_F(Stored, TheEntryToResumeIsTheLastOneThatStillExists) {
    // The path is searched from its end. With aside renamed, its last step leads nowhere and entry
    // 2 of talk is the answer; with both titles gone nothing is left and the result is null.
    const ResumePoint point{{{"talk", 0}, {"talk", 2}, {"aside", 0}}};
    using Edit = std::pair<std::string, std::string>;
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        int conversation;  // 0: talk, 1: aside, -1: none
        int entry;
        const char* logged;
    };
    const Case cases[] = {
        {"unchanged", {}, 1, 0, nullptr},
        {"another entry edited", {{"text: 一", "text: 一改"}}, 1, 0, nullptr},
        {"its conversation renamed", {{"title: aside", "title: elsewhere"}}, 0, 2, "已不存在"},
        {"everything renamed",
         {{"title: talk", "title: other"}, {"title: aside", "title: gone"}},
         -1,
         0,
         "從頭開始"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kTalk;
        // Changes the first match. The wanted text has to be in kTalk, or replace throws
        // std::out_of_range.
        for (const auto& [from, to] : c.edits)
            text.replace(text.find(from), from.size(), to);
        const auto db = databaseOf(text);
        engine::Log::clear();
        const DialogueEntry* entry = ResumePoints::entryToResume(*db, point);
        if (c.conversation < 0) {
            EXPECT_EQ(entry, nullptr);
        } else {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(db->conversationById(entry->conversationId)->title,
                      c.conversation == 0 ? "talk" : "aside");
            EXPECT_EQ(entry->id, c.entry);
        }
        // Null means that the log is not looked at, not that it has to be empty.
        if (c.logged) {
            EXPECT_TRUE(engine::Log::contains(c.logged));
        }
    }
}

// Resuming shows the entry again without running its script a second time; a silent entry
// runs nothing and passes on.
TEST(Resume, TakesTheConversationUpAtTheEntryWithoutRunningItsScriptAgain) {
    engine::Log::setStderrEnabled(false);
    const auto talk = databaseOf(kTalk);
    engine::World world;
    DialogueState state(talk);
    ScriptEngine scripts(state);
    Sequencer sequencer(world);
    ConversationRunner runner(talk, state, scripts, sequencer);
    std::vector<std::string> lines;
    // Declared after the runner and the list, so it is destroyed before either of them.
    engine::Subscription heard(runner.lineShown,
                               [&lines](const Subtitle& s) { lines.push_back(s.text); });

    const Conversation& main = *talk->conversationByTitle("talk");
    const Conversation& aside = *talk->conversationByTitle("aside");
    struct Case {
        const DialogueEntry* at;
        std::vector<std::string> shown;
        int steps;
    };
    // Starting at entry 1, which has no text, the line shown is that of entry 2, and Steps stays 0
    // because the silent entry's script is left out too. The last case starts in aside although
    // the conversation is named as talk, as happens when a link has crossed over.
    const Case cases[] = {
        {main.entry(0), {"一"}, 0},
        {main.entry(1), {"二"}, 0},
        {aside.entry(0), {"旁白"}, 0},
    };
    for (const Case& c : cases) {
        lines.clear();
        state.reset();
        ASSERT_TRUE(runner.resume("talk", *c.at, nullptr, nullptr));
        EXPECT_EQ(lines, c.shown);
        EXPECT_EQ(state.asInt("Steps"), c.steps);
        EXPECT_EQ(runner.phase(), ConversationRunner::Phase::Line);
    }
    // It plays on from there as it would have.
    ASSERT_TRUE(runner.resume("talk", *main.entry(0), nullptr, nullptr));
    // Steps goes from 0 to 10: entry 0 was resumed without its script, while entry 1 is now
    // reached in the normal way and runs its own before passing to entry 2.
    runner.continueLine();
    EXPECT_EQ(state.asInt("Steps"), 10);
    EXPECT_EQ(lines.back(), "二");
    // An unknown title is refused even though the entry itself exists.
    EXPECT_FALSE(runner.resume("missing", *main.entry(0), nullptr, nullptr));
}

}  // namespace
}  // namespace dialogue
