/*
 * Feeds whole script texts to parseScript and compares the commands and error messages that come
 * back; no command is run. A good line becomes one command carrying its kind, line number and
 * arguments, and where the command calls for it a number or a typed value. A bad line becomes one
 * message that starts with the file name and line number, and parsing goes on with the next line.
 * The messages are compared word for word and in order, so a change of wording in the parser has
 * to be repeated here.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

#include <sstream>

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
    // A last argument runs to the end of its line, so a path with a space needs no quotes when it
    // is the only argument.
    EXPECT_EQ(s.commands[2].args, std::vector<std::string>{"Canvas/Dialogue Panel/Button_Ctn"});
    EXPECT_EQ(s.commands[5].kind, Kind::Back);
    // Here the path comes first and must be quoted to keep its space, while the text after it is
    // last and keeps its own space unquoted.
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

// A read value as a script would write it.
std::string written(const engine::Value& v) {
    switch (v.kind) {
        case engine::Value::Kind::Int:
            return std::to_string(v.integer);
        case engine::Value::Kind::Float: {
            // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000" and miss
            // the expected text.
            std::ostringstream out;
            out << v.real;
            return out.str();
        }
        case engine::Value::Kind::Bool:
            return v.boolean ? "true" : "false";
        // Strings come back as they are; Null, the kind of a call without an argument, takes this
        // path too.
        default:
            return v.text;
    }
}

TEST(ScriptParsing, ReadsWhatSetPrefWritesAndWhatCallPasses) {
    const Script s = parseScript(
        "set-pref TICKETS 3\n"
        "set-pref DEBT -12\n"
        "set-pref NAME 小明 同學\n"
        "set-pref RATE 1.5\n"
        "set-pref CODE 0x10\n"
        "call Canvas/Name TextInput.SetText 你 好\n"
        "call Canvas/Panel CanvasGroup.SetAlpha 0.5\n"
        "call Canvas/Sound Toggle.SetIsOn false\n"
        "call Canvas/Play Button.Click\n"
        "load 000_LevelScene\n"
        "clear Canvas/Name\n"
        "mark\n"
        "expect-quit\n",
        "run.txt");
    ASSERT_TRUE(s.ok()) << s.errors.front();
    ASSERT_EQ(s.commands.size(), 13u);
    using V = engine::Value::Kind;
    // One row for each of the first nine commands. For set-pref the text decides the kind: a whole
    // decimal number is Int and anything else stays String, even 1.5 and 0x10. For call the
    // operation decides: SetText takes a String, SetAlpha a Float, SetIsOn a Bool and Click
    // nothing.
    const std::vector<std::pair<V, std::string>> values{
        {V::Int, "3"},      {V::Int, "-12"},     {V::String, "小明 同學"},
        {V::String, "1.5"}, {V::String, "0x10"}, {V::String, "你 好"},
        {V::Float, "0.5"},  {V::Bool, "false"},  {V::Null, ""},
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        const engine::Value& v = s.commands[i].value;
        EXPECT_EQ(v.kind, values[i].first) << "line " << i + 1;
        // The script has no comments or blank lines, so command i stands on line i + 1.
        EXPECT_EQ(written(v), values[i].second) << "line " << i + 1;
    }
    EXPECT_EQ(s.commands[8].args, (std::vector<std::string>{"Canvas/Play", "Button.Click"}));
    EXPECT_EQ(s.commands[9].kind, Kind::Load);
    EXPECT_EQ(s.commands[12].kind, Kind::ExpectQuit);
}

// A call that no layout could make stops the script before it runs, like a misspelt command.
TEST(ScriptParsing, BadValuesAndCallsAreReportedWithTheirLine) {
    // The call lines fail one step later each time: too few arguments, no dot, unknown component,
    // unknown operation, then a value that does not suit the operation. An integer too large for
    // 32 bits, such as 3000000000 against a maximum of 2147483647, is an error and does not fall
    // back to a string.
    const Script s = parseScript(
        "set-pref BIG 3000000000\n"
        "set-pref KEY\n"
        "call Canvas/X\n"
        "call Canvas/X TextInput\n"
        "call Canvas/X Nothing.Op\n"
        "call Canvas/X TextInput.Jump\n"
        "call Canvas/X CanvasGroup.SetAlpha lots\n"
        "call Canvas/X CanvasGroup.SetAlpha\n"
        "call Canvas/X TextInput.Focus now\n"
        "call Canvas/X Toggle.SetIsOn yes\n"
        "mark now\n"
        "expect-no-sound\n",
        "bad.txt");
    const std::vector<std::string> expected{
        "bad.txt:1: set-pref: '3000000000' is an integer outside 32 bits",
        "bad.txt:2: set-pref needs 2 arguments (usage: set-pref KEY VALUE)",
        "bad.txt:3: call needs at least 2 arguments (usage: call PATH COMPONENT.OPERATION [ARG])",
        "bad.txt:4: call wants COMPONENT.OPERATION, not 'TextInput'",
        "bad.txt:5: call: unknown component 'Nothing'",
        "bad.txt:6: call: component 'TextInput' has no operation 'Jump'",
        "bad.txt:7: call: operation 'SetAlpha' takes a number, not 'lots'",
        "bad.txt:8: call: operation 'SetAlpha' takes a number",
        "bad.txt:9: call: operation 'Focus' takes no argument",
        "bad.txt:10: call: operation 'SetIsOn' takes true or false, not 'yes'",
        "bad.txt:11: mark: takes no arguments (usage: mark)",
        "bad.txt:12: expect-no-sound needs 1 argument (usage: expect-no-sound PATH)",
    };
    EXPECT_EQ(s.errors, expected);
    EXPECT_TRUE(s.commands.empty());
}

TEST(ScriptParse, ABadLineIsQuotedSafeForTheLog) {
    const Script s = parseScript(
        "t\xe2\x80\xae"
        "ap Canvas\n"
        "\xff\xfe\x1b[2J\n",
        "bad.txt");
    const std::vector<std::string> expected{
        "bad.txt:1: unknown command 't\\u202eap'",
        "bad.txt:2: unknown command '\\xff\\xfe\\x1b[2J'",
    };
    EXPECT_EQ(s.errors, expected);
}

}  // namespace
}  // namespace app
