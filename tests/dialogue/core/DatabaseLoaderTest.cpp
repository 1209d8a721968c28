/*
 * Checks how conversation YAML becomes a DialogueDatabase and how faults in it are worded.
 * loadDatabase() reads a whole folder, while DatabaseLoader takes texts one by one through
 * addText(), each with the file name used in its messages, and builds the database in finish().
 * Faults do not stop the load: they collect as "file:line: ..." strings beside a database holding
 * what could be read. Many expectations are line numbers, so moving a line in a YAML text changes
 * the expected result.
 */
#include <gtest/gtest.h>

#include "dialogue/DatabaseLoader.h"

namespace dialogue {
namespace {

const std::string kFixture = CASEBOOK_TEST_DATA_DIR "/conversations";

TEST(DatabaseLoader, ReadsTheFixtureCompletely) {
    std::vector<std::string> errors;
    const DialogueDatabase db = loadDatabase(kFixture, errors);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(db.contentVersion, 7);

    const Actor* manager = db.actorByName("manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->id, 2);
    EXPECT_FALSE(manager->isPlayer);
    EXPECT_EQ(manager->portrait, "Portraits/manager");
    EXPECT_EQ(manager->field("Display Name")->text(), "組長");
    EXPECT_EQ(manager->field("Age")->integer(), 48);
    EXPECT_TRUE(db.actorByName("Rookie")->isPlayer);
    EXPECT_EQ(db.actorById(3)->name, "Witness");

    // The variables are looked up by index, so their order in the fixture matters as well as the
    // kind each value is read as.
    ASSERT_EQ(db.variables.size(), 6u);
    EXPECT_EQ(db.variables[0].initial, Variant::ofInt(0));
    EXPECT_EQ(db.variables[2].initial, Variant::ofBool(false));
    EXPECT_EQ(db.variables[3].initial, Variant::ofText("早安"));
    EXPECT_EQ(db.variables[4].initial, Variant::ofNumber(3.5));
    EXPECT_EQ(db.variables[5].name, "stage1-1");
    ASSERT_EQ(db.quests.size(), 2u);
    EXPECT_EQ(db.quests[1].initial, QuestState::Active);

    const Conversation* fixture = db.conversationByTitle("Fixture");
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->start()->id, 0);
    const DialogueEntry* asked = fixture->entry(2);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->text, "發生了什麼事？");  // the block's closing line break is dropped
    EXPECT_EQ(asked->menuText, "問案發經過");
    EXPECT_EQ(asked->speakerId, 1);
    EXPECT_EQ(asked->listenerId, 2);
    EXPECT_EQ(*asked->field("Icon"), "Regular");
    // A field that is not there gives a null pointer, not an empty text.
    EXPECT_EQ(asked->field("Missing"), nullptr);
    EXPECT_EQ(fixture->entry(1)->speakerId, 2);  // the conversant speaks unless told otherwise
    EXPECT_EQ(fixture->entry(11)->listenerId, 1);

    const DialogueEntry* last = fixture->entry(14);
    ASSERT_EQ(last->links.size(), 1u);
    // A link names a conversation as well as an entry, so it has to be resolved through the
    // database: this one leaves "Fixture" and lands in "End".
    const DialogueEntry* crossed = db.entry(last->links[0]);
    ASSERT_NE(crossed, nullptr);
    EXPECT_EQ(crossed->text, "辛苦了，今天就到這裡。");
    EXPECT_EQ(db.conversationById(crossed->conversationId)->title, "End");
    // The entry remembers its line in the fixture's file; adding or removing a line above it there
    // changes this number.
    EXPECT_EQ(fixture->entry(1)->line, 37);
}

// One faulty text and the message it must cause. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores and must be unique.
struct BrokenCase {
    const char* name;
    const char* yaml;
    const char* expected;  // a fragment of the one message, "file:line: ..."
};

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, ReportFileLineAndKeepTheRest) {
    DatabaseLoader loader;
    loader.addText(GetParam().yaml, "broken.yaml");
    // errors() is read only after finish(), when all the texts are in and names and links can be
    // looked up.
    const DialogueDatabase db = loader.finish();
    ASSERT_FALSE(loader.errors().empty());
    bool found = false;
    // One matching message is enough, as a text may break more than one rule: EntryIdNotANumber,
    // for one, also uses actors A and B without declaring them.
    for (const std::string& e : loader.errors())
        found = found || e.find(GetParam().expected) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << loader.errors().front();
}

constexpr const char* kTwoActors = R"(actors:
  - {name: Rookie, player: true}
  - {name: Boss}
)";

INSTANTIATE_TEST_SUITE_P(
    Loader, BrokenFiles,
    ::testing::Values(BrokenCase{"NotYaml", "actors: [unclosed",
                                 "broken.yaml:2: a list in [ ] is not closed with ']'"},
                      BrokenCase{"Anchor", "variables:\n  A: &one 1\n  B: *one\n",
                                 "broken.yaml:2: anchors (&name) are not used"},
                      BrokenCase{"TwoDocuments", "version: 1\n---\nversion: 2\n",
                                 "broken.yaml:2: a conversation file holds one YAML document"},
                      BrokenCase{"NestedTooDeeply",
                                 "actors: [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                 "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]"
                                 "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]\n",
                                 "broken.yaml:1: the file nests too deeply"},
                      BrokenCase{"UnknownKey", "actorz: []\n",
                                 "broken.yaml:1: unknown key 'actorz'"},
                      BrokenCase{"ActorWithoutName", "actors:\n  - player: true\n",
                                 "broken.yaml:2: an actor needs a name"},
                      BrokenCase{"PlayerNotBoolean", "actors:\n  - {name: A, player: maybe}\n",
                                 "broken.yaml:2: player must be true or false"},
                      BrokenCase{"DuplicateActor", "actors:\n  - {name: A}\n  - {name: A}\n",
                                 "broken.yaml:3: actor 'A' is already declared at broken.yaml:2"},
                      BrokenCase{"BadQuestState", "quests:\n  q1: done\n",
                                 "broken.yaml:2: quest 'q1' has the unknown state 'done'"},
                      BrokenCase{"VariableWithoutValue", "variables:\n  X: [1, 2]\n",
                                 "broken.yaml:2: variable 'X' must be"},
                      BrokenCase{"UnknownSpeaker",
                                 R"(actors:
  - {name: Rookie, player: true}
  - {name: Boss}
conversations:
  - title: T
    actor: Rookie
    conversant: Boss
    entries:
      - {id: 0, links: [1]}
      - id: 1
        speaker: Nobody
)",
                                 "broken.yaml:11: no actor named 'Nobody'"},
                      BrokenCase{"LinkToMissingEntry",
                                 R"(actors:
  - {name: Rookie, player: true}
  - {name: Boss}
conversations:
  - title: T
    actor: Rookie
    conversant: Boss
    entries:
      - id: 0
        links: [1, 9]
      - {id: 1, text: hi}
)",
                                 "broken.yaml:10: conversation 'T' has no entry 9"},
                      BrokenCase{"LinkToMissingConversation",
                                 R"(actors:
  - {name: Rookie, player: true}
  - {name: Boss}
conversations:
  - title: T
    actor: Rookie
    conversant: Boss
    entries:
      - id: 0
        links: [{conversation: Elsewhere, entry: 1}]
)",
                                 "broken.yaml:10: no conversation titled 'Elsewhere'"},
                      BrokenCase{"DuplicateEntryId",
                                 R"(actors:
  - {name: Rookie, player: true}
  - {name: Boss}
conversations:
  - title: T
    actor: Rookie
    conversant: Boss
    entries:
      - {id: 0}
      - {id: 0}
)",
                                 "broken.yaml:10: entry id 0 is used twice"},
                      BrokenCase{"EntryIdNotANumber",
                                 R"(conversations:
  - title: T
    actor: A
    conversant: B
    entries:
      - {id: first}
)",
                                 "broken.yaml:6: an entry's id must be a whole number"},
                      BrokenCase{"ConversationWithoutEntries",
                                 "conversations:\n  - {title: T, actor: A, conversant: B}\n",
                                 "broken.yaml:2: a conversation needs a list of entries"},
                      BrokenCase{"UnknownConversant",
                                 R"(actors:
  - {name: Rookie, player: true}
conversations:
  - title: T
    actor: Rookie
    conversant: Ghost
    entries: [{id: 0}]
)",
                                 "broken.yaml:6: no actor named 'Ghost'"},
                      BrokenCase{"KeyWrittenTwice", "actors:\n  - {name: A, name: B}\n",
                                 "key 'name' is written twice"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DatabaseLoader, TitlesAreUniqueAcrossFiles) {
    DatabaseLoader loader;
    const std::string conversation = std::string(kTwoActors) + R"(conversations:
  - title: Same
    actor: Rookie
    conversant: Boss
    entries: [{id: 0, text: hi}]
)";
    loader.addText(conversation, "a.yaml");
    loader.addText(
        "conversations:\n  - {title: Same, actor: Rookie, conversant: Boss, "
        "entries: [{id: 0}]}\n",
        "b.yaml");
    const DialogueDatabase db = loader.finish();
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_EQ(loader.errors()[0],
              "b.yaml:2: conversation title 'Same' is already used at a.yaml:5");
    ASSERT_EQ(db.conversations.size(), 1u);
    EXPECT_EQ(db.conversations[0].entries[0].text, "hi");
}

// One fault is one problem: a misspelt speaker keeps its entry (spoken by the conversant), so
// links to it hold; an entry that cannot be read is left out, and the links to it are not
// reported again.
TEST(DatabaseLoader, ABrokenEntryLeavesTheOthersAndTheirLinksInPlace) {
    DatabaseLoader loader;
    loader.addText(std::string(kTwoActors) + R"(conversations:
  - title: T
    actor: Rookie
    conversant: Boss
    entries:
      - {id: 0, links: [1, 2, 3]}
      - {id: 1, text: kept}
      - {id: 2, speaker: Nobody, text: kept too}
      - {id: 3x, text: lost}
)",
                   "t.yaml");
    const DialogueDatabase db = loader.finish();
    EXPECT_EQ(loader.errors(),
              (std::vector<std::string>{"t.yaml:12: an entry's id must be a whole number",
                                        "t.yaml:11: no actor named 'Nobody'"}));
    const Conversation* t = db.conversationByTitle("T");
    ASSERT_NE(t, nullptr);
    // Entries 0, 1 and 2 remain. Of entry 0's links [1, 2, 3] the one to 3 is dropped without a
    // message, unlike a link to an entry that was never written, which LinkToMissingEntry expects
    // to be reported.
    EXPECT_EQ(t->entries.size(), 3u);
    ASSERT_EQ(t->entry(0)->links.size(), 2u);
    EXPECT_EQ(t->entry(2)->speakerId, t->conversantId);
}

TEST(DatabaseLoader, QuotedScalarsStayTexts) {
    DatabaseLoader loader;
    // Quotes decide the kind: "12" is a text and 12 an integer. A plain yes is a text as well,
    // although YAML 1.1 counts it as a boolean.
    loader.addText("variables:\n  A: \"12\"\n  B: 'true'\n  C: 12\n  D: yes\n", "v.yaml");
    const DialogueDatabase db = loader.finish();
    ASSERT_TRUE(loader.errors().empty());
    EXPECT_EQ(db.variables[0].initial, Variant::ofText("12"));
    EXPECT_EQ(db.variables[1].initial, Variant::ofText("true"));
    EXPECT_EQ(db.variables[2].initial, Variant::ofInt(12));
    EXPECT_EQ(db.variables[3].initial, Variant::ofText("yes"));
}

TEST(DatabaseLoader, AMissingFolderIsReported) {
    std::vector<std::string> errors;
    const DialogueDatabase db = loadDatabase("/nonexistent/conversations", errors);
    // A missing folder gives one message and an empty database, not an exception.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is not a folder"), std::string::npos);
    EXPECT_TRUE(db.conversations.empty());
}

}  // namespace
}  // namespace dialogue
