#include "app/Script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParsing, ReadsEveryCommandWithItsLineAndArguments) {
    const Script s = parseScript(
        "# a comment\n"
        "wait 1.5\n"
        "frames 3\n"
        "\n"
        "tap Canvas/Dialogue Panel/Button_Ctn\n"
        "press Canvas/Button\n"
        "release Canvas/Button\n"
        "back\n"
        "type \"Canvas/Name Field\" 小明 同學\n"
        "screenshot out/first.png\n"
        "expect-screen 000_MainScene\n"
        "expect-active Canvas/Panel\n"
        "expect-inactive Canvas/Popup\n"
        "expect-text Canvas/Text_MyTickets \"2 張\"\n"
        "expect-pref TICKETS 2\n"
        "expect-log 獎勵廣告讀取成功\n"
        "expect-sound Audio/GUI_Select_29\n",
        "run.txt");
    ASSERT_TRUE(s.ok()) << s.errors.front();
    ASSERT_EQ(s.commands.size(), 15u);
    EXPECT_EQ(s.commands[0].kind, Kind::Wait);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_DOUBLE_EQ(s.commands[0].number, 1.5);
    EXPECT_DOUBLE_EQ(s.commands[1].number, 3);
    EXPECT_EQ(s.commands[2].line, 5);
    EXPECT_EQ(s.commands[2].args, std::vector<std::string>{"Canvas/Dialogue Panel/Button_Ctn"});
    EXPECT_EQ(s.commands[5].kind, Kind::Back);
    EXPECT_EQ(s.commands[6].args, (std::vector<std::string>{"Canvas/Name Field", "小明 同學"}));
    EXPECT_EQ(s.commands[11].args, (std::vector<std::string>{"Canvas/Text_MyTickets", "2 張"}));
    EXPECT_EQ(s.commands[12].args, (std::vector<std::string>{"TICKETS", "2"}));
    EXPECT_EQ(s.commands[14].kind, Kind::ExpectSound);
}

TEST(ScriptParsing, QuotesMayHoldQuotesAndBackslashes) {
    const Script s = parseScript(R"(expect-text "Canvas/A \"B\"" "C:\\ D")", "q.txt");
    ASSERT_TRUE(s.ok()) << s.errors.front();
    EXPECT_EQ(s.commands[0].args, (std::vector<std::string>{"Canvas/A \"B\"", "C:\\ D"}));
}

TEST(ScriptParsing, EveryBadLineIsReportedWithItsNumber) {
    const Script s = parseScript(
        "wait\n"
        "wait soon\n"
        "frames 2.5\n"
        "frames -1\n"
        "jump Canvas/Button\n"
        "back now\n"
        "expect-text Canvas/Title\n"
        "type \"Canvas/Field\n"
        "expect-pref \"KEY\"x 1\n"
        "expect-text \"A\" \"B\" C\n"
        "tap Canvas/Ok\n",
        "bad.txt");
    const std::vector<std::string> expected{
        "bad.txt:1: wait needs 1 argument (usage: wait SECONDS)",
        "bad.txt:2: wait wants a number of seconds, 0 or more, not 'soon'",
        "bad.txt:3: frames wants a whole number of frames, 0 or more, not '2.5'",
        "bad.txt:4: frames wants a whole number of frames, 0 or more, not '-1'",
        "bad.txt:5: unknown command 'jump'",
        "bad.txt:6: back: takes no arguments (usage: back)",
        "bad.txt:7: expect-text needs 2 arguments (usage: expect-text PATH TEXT)",
        "bad.txt:8: type: a quote is not closed (usage: type PATH TEXT)",
        "bad.txt:9: expect-pref: a closing quote must end its argument (usage: expect-pref KEY "
        "VALUE)",
        "bad.txt:10: expect-text: nothing may follow the quoted last argument (usage: expect-text "
        "PATH TEXT)",
    };
    EXPECT_EQ(s.errors, expected);
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].line, 11);
}

}  // namespace
}  // namespace app
