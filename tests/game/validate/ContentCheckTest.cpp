/*
 * Validates the shipped content and small faulty folders, and compares the reported problems by
 * their text, file and line. The fixture's check() points the process-wide content root at a
 * folder and validates that same folder with a real picture decoder; TearDown puts the earlier
 * root back so that later tests do not inherit a faulty one. The tests without the fixture need no
 * folder: they give Lua snippets to scriptNames() and quest names to the catalogue's rules.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "game/validate/ContentCheck.h"
#include "game/validate/ConversationNames.h"
#include "game/validate/ScriptNames.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kData = CASEBOOK_TEST_DATA_DIR;

// Offers a script function to the conversations of the screen it is on, as the notebook
// offers DoNote().
class OffersAFunction : public engine::Component {
    ENGINE_COMPONENT(OffersAFunction)
};

// Only the function's name is given, with no body to run. Registering the type below lets a screen
// file hold this component.
const engine::ComponentType& OffersAFunction::Type() {
    static const engine::ComponentType type =
        engine::describe<OffersAFunction>("OffersAFunction").scriptFunction("OfferedByTheScreen");
    return type;
}
ENGINE_REGISTER_COMPONENT(OffersAFunction);

class ContentCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        previous = engine::contentRoot();
    }
    void TearDown() override { engine::setContentRoot(previous); }

    // The root and the argument must name the same folder. The decoder is passed each time, so
    // pictures are decoded as well as looked up.
    std::vector<std::string> check(const std::string& dir) {
        engine::setContentRoot(dir);
        return validateGameContent(dir, &decoder);
    }

    engine::SdlPictureDecoder decoder;
    std::filesystem::path previous;
};

TEST_F(ContentCheck, TheGamesOwnContentPasses) {
    EXPECT_THAT(check(CASEBOOK_CONTENT_DIR), IsEmpty());
}

TEST_F(ContentCheck, AMissingFirstScreenIsReported) {
    const auto problems = check(kData + "/no_first_screen");
    EXPECT_THAT(problems,
                Contains("screens/000_MainScene.yaml:0: missing: the game starts on this screen"));
    EXPECT_THAT(problems, Contains("screens/stage4-4.yaml:0: missing: the game loads this screen"));
    // The prefix stops before the line number, so a problem on any line of this screen would fail
    // the test.
    EXPECT_THAT(problems, Not(Contains(StartsWith("screens/000_LevelScene.yaml"))));
}

TEST_F(ContentCheck, PicturesThatAreMissingOrDoNotDecodeAreReportedWhereNamed) {
    const std::string screen = "screens/000_MainScene.yaml:";
    const std::string art = "art/UI/";
    const auto problems = check(kData + "/pictures");
    EXPECT_THAT(problems,
                Contains(screen + "9: no picture 'UI/missing' (art/UI/missing.svg or .png)"));
    // Each pair is a line of the screen file and a picture name: "12" and "empty" give
    // "000_MainScene.yaml:12: picture 'UI/empty' (art/UI/empty.png) cannot be decoded: ". Only the
    // start is compared, because the decoder's own reason follows it.
    for (const auto& [line, name] : {std::pair{"12", "empty"}, std::pair{"15", "noise"}})
        EXPECT_THAT(problems, Contains(StartsWith(screen + line + ": picture 'UI/" + name + "' (" +
                                                  art + name + ".png) cannot be decoded: ")));
    EXPECT_THAT(problems, Not(Contains(::testing::HasSubstr("UI/good"))));

    // Without a decoder only the missing one is seen.
    engine::setContentRoot(kData + "/pictures");
    // Called directly because check() always passes the decoder; that is why the root is set by
    // hand above.
    EXPECT_THAT(validateGameContent(kData + "/pictures", nullptr),
                Not(Contains(::testing::HasSubstr("cannot be decoded"))));
}

TEST_F(ContentCheck, WhatConversationsNameOfTheGameMustExist) {
    const std::string shared = "conversations/shared.yaml:";
    const std::string stage = "conversations/stage1-1.yaml:";
    const std::string entry1 = "conversation 'Presentation' entry 1 ";
    const std::string entry2 = "conversation 'Presentation' entry 2 ";
    const auto problems = check(kData + "/names");
    // The list is compared whole and in order: a missing, extra or moved problem fails. A plain
    // name such as 'require' may come from the engine or from a component on the screen, while a
    // dotted one such as 'io.write' can only come from the engine's scripts, hence the two
    // wordings.
    const std::vector<std::string> expected{
        shared + "6: quest 'note1-8': chapter 1 has notes 1 to 7, so the note quiz never writes it",
        stage + "18: " + entry1 +
            "conditions: quest 'note2-9': chapter 2 has notes 1 to 8, so the note quiz never "
            "writes it",
        stage + "18: " + entry1 +
            "conditions: quest 'clue' is declared in no file of this set and the game does not "
            "write it",
        stage + "19: " + entry1 +
            "script: no function 'NoSuchFunction': neither the dialogue engine nor a component on "
            "a screen that plays this set offers it",
        stage + "19: " + entry1 +
            "script: no function 'Print': neither the dialogue engine nor a component on a screen "
            "that plays this set offers it",
        stage + "20: " + entry1 +
            "sequence: SendMessage(Dialogue Manager, NoSuchOperation): no component declares the "
            "operation 'NoSuchOperation'",
        stage + "20: " + entry1 +
            "sequence: SendMessage(Ghost, StopConversation): screen stage1-1 has no node 'Ghost' "
            "with a component that declares 'StopConversation'",
        stage + "24: " + entry2 +
            "conditions: no function 'os.getenv': the dialogue engine's scripts have no such "
            "function",
        stage + "25: " + entry2 +
            "script: no function 'require': neither the dialogue engine nor a component on a "
            "screen that plays this set offers it",
        stage + "25: " + entry2 +
            "script: no function 'load': neither the dialogue engine nor a component on a "
            "screen that plays this set offers it",
        stage + "25: " + entry2 +
            "script: no function 'io.write': the dialogue engine's scripts have no such function",
        stage + "25: " + entry2 +
            "script: no function 'os.execute': the dialogue engine's scripts have no such "
            "function",
    };
    // The folder's problems outside its conversations are not this test's concern, so only paths
    // under conversations/ are compared.
    std::vector<std::string> aboutNames;
    for (const std::string& p : problems) {
        if (p.starts_with("conversations/"))
            aboutNames.push_back(p);
    }
    EXPECT_EQ(aboutNames, expected);
}

TEST(ScriptNames, CallsQuestsAndMessagesOutsideCommentsAndTexts) {
    // The raw string needs its own delimiter, since the script contains a closing bracket followed
    // by a quote, which would end a plain one.
    const ScriptNames names = scriptNames(R"lua(
        local function helper(x) return x end
        -- Commented("out") --[[ and ]] Quest["ignored"]
        --[==[ Long(comment) ]==]
        local s = "Texts(do not count)" .. [[ nor Long(texts) ]]
        if(Quest['note1-1'] == "success") then ShowAlert(string.rep(s, 2), helper(1)) end
        obj:method(1); t.field(2); local own = {}; own.f(1)
        SendMessage("NoteCanvas", "DoNote", 3); Quoted "text"; Table {1}; os.execute "ls"
    )lua");
    // Lua allows a call without brackets before a text or a table, so Quoted and Table count. The
    // local function helper and the keyword if do not, and DoNote is only a text here.
    EXPECT_EQ(names.calls,
              (std::vector<std::string>{"ShowAlert", "SendMessage", "Quoted", "Table"}));
    // own.f is left out because own is a local table, and obj:method because it is a method call.
    EXPECT_EQ(names.tableCalls, (std::vector<std::string>{"string.rep", "t.field", "os.execute"}));
    EXPECT_EQ(names.quests, std::vector<std::string>{"note1-1"});
    // The target and the operation make the pair; the third argument, 3, is dropped.
    EXPECT_EQ(names.messages,
              (std::vector<std::pair<std::string, std::string>>{{"NoteCanvas", "DoNote"}}));
}

TEST(ScriptNames, CallArgumentsAndVariableWritesAreReadAsWritten) {
    using K = ScriptLiteral::Kind;
    const ScriptNames names = scriptNames(R"lua(
        Variable["NoteNumber"] = 1; if Variable["NoteNumber"] == 2 then end
        Variable["Coins"] = -3 Variable["Sum"] = 1 + x
        saveSelectionState("S1", 0x10); saveSelectionState(code, f(1, 2), 1.5e+2) DoNote()
    )lua");
    // The entries are indexed below, so a wrong count has to stop the test. The comparison with ==
    // 2 is no write, which leaves three.
    ASSERT_EQ(names.variableWrites.size(), 3u);
    // The minus sign belongs to the number. "1 + x" starts with a number but is an expression, so
    // its kind is Other and its text is empty.
    const std::vector<std::tuple<std::string, K, std::string>> writes{
        {"NoteNumber", K::Number, "1"}, {"Coins", K::Number, "-3"}, {"Sum", K::Other, ""}};
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const VariableWrite& w = names.variableWrites[i];
        EXPECT_EQ(std::tie(w.name, w.value.kind, w.value.text), writes[i]);
    }
    // A call nested in an argument gets an entry of its own after the call around it: the two
    // saveSelectionState calls, then f, then DoNote.
    ASSERT_EQ(names.callsWithArgs.size(), 4u);
    const ScriptCall& first = names.callsWithArgs[0];
    EXPECT_EQ(first.args.size(), 2u);
    EXPECT_EQ(std::tie(first.args[0].kind, first.args[0].text), std::tuple(K::Text, "S1"));
    // Numbers keep their spelling: 0x10 is not turned into 16.
    EXPECT_EQ(std::tie(first.args[1].kind, first.args[1].text), std::tuple(K::Number, "0x10"));
    const ScriptCall& second = names.callsWithArgs[1];
    ASSERT_EQ(second.args.size(), 3u);
    EXPECT_EQ(second.args[0].kind, K::Other);
    // An argument that is no literal is still one argument, commas inside its brackets included,
    // and its text loses the space: "f(1, 2)" becomes "f(1,2)".
    EXPECT_EQ(std::tie(second.args[1].kind, second.args[1].text), std::tuple(K::Other, "f(1,2)"));
    EXPECT_EQ(second.args[2].text, "1.5e+2");
    EXPECT_EQ(names.callsWithArgs[2].name, "f");
    EXPECT_EQ(names.callsWithArgs[3].name, "DoNote");
    EXPECT_TRUE(names.callsWithArgs[3].args.empty());
    // Positions of writes and calls can be compared with each other: NoteNumber is set before
    // DoNote() is called.
    EXPECT_LT(names.variableWrites[0].at, names.callsWithArgs[3].at);
}

TEST(GameQuests, TheNoteAndReportQuestsFollowTheCatalogueCounts) {
    struct Case {
        const char* quest;
        bool written;
        bool problem;
    };
    // Both sides of each limit are tried: note1-7 is the last of chapter 1's seven notes and
    // note1-8 is one too many. Counting starts at 1, so note1-0 is refused, and the chapter
    // 99999999999 is too large for a 32-bit int yet must still give a problem. "clue" follows
    // neither naming pattern: the game does not write it, but that alone is no problem, as a
    // conversation file may declare it.
    for (const Case& c :
         {Case{"note1-1", true, false}, Case{"note1-7", true, false}, Case{"note1-8", false, true},
          Case{"note2-8", true, false}, Case{"note3-6", false, true}, Case{"note5-1", false, true},
          Case{"note0-1", false, true}, Case{"note1-0", false, true},
          Case{"report001", true, false}, Case{"report008", true, false},
          Case{"report009", false, true}, Case{"note99999999999-1", false, true},
          Case{"clue", false, false}}) {
        EXPECT_EQ(gameWritesQuest(c.quest), c.written) << c.quest;
        EXPECT_EQ(!gameQuestProblem(c.quest).empty(), c.problem) << c.quest;
    }
}

}  // namespace
}  // namespace game
