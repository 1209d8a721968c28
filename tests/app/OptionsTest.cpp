/*
 * Checks how parseOptions() turns arguments, without the program's name, into options or an error
 * text. Good command lines are judged by the fields they set, refused ones through a table that
 * pairs arguments with the exact message. The usage text is held against a list of the options.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, GoodCommandLinesSetWhatTheySay) {
    // Values come in both accepted forms here: as the next argument and after an equals sign.
    const ParsedOptions p =
        parseOptions({"--data-dir", "/tmp/d", "--content=/c", "--headless", "--seconds", "1.5",
                      "--screenshot", "out.png", "--dump-tree", "--seed", "42"});
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.options.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(p.options.contentDir, std::filesystem::path("/c"));
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.seconds, 1.5);
    // An option that is not given stays empty, so the program can tell it from a given zero.
    EXPECT_FALSE(p.options.frames);
    EXPECT_EQ(p.options.screenshot, std::filesystem::path("out.png"));
    EXPECT_TRUE(p.options.dumpTree);
    EXPECT_EQ(p.options.seed, 42u);

    // Zero is a value like others: the field holds 0 and is not empty.
    EXPECT_EQ(parseOptions({"--frames=0"}).options.frames, 0);
    EXPECT_TRUE(parseOptions({"--script", "s.txt"}).options.script);
    // --window is good only together with --script and without --headless; the table below has
    // both refusals.
    const Options windowed =
        parseOptions({"--script", "s.txt", "--window", "--frame-log", "f.txt"}).options;
    EXPECT_TRUE(windowed.window);
    EXPECT_EQ(windowed.frameLog, std::filesystem::path("f.txt"));
    EXPECT_TRUE(parseOptions({"--version"}).options.version);
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    EXPECT_TRUE(parseOptions({}).ok());
}

// One refused command line and its whole message; the comparison is for equality, so a reworded
// message must be changed here too.
struct BadCase {
    std::vector<std::string> args;
    const char* message;
};

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAClearMessage) {
    const ParsedOptions p = parseOptions(GetParam().args);
    EXPECT_FALSE(p.ok());
    EXPECT_EQ(p.error, GetParam().message);
}

// The rows cover unknown options, missing, malformed and unwanted values, repeats and options that
// exclude each other. A value that follows --frames is taken as its value even with a leading
// dash, so "-3" is refused as a number and not as an unknown option. 99999999999 does not fit a
// 32-bit integer and gets the same message instead of being wrapped round. A repeated option is an
// error; the last one does not win.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadOptions,
    ::testing::Values(
        BadCase{{"--fullscreen"}, "unknown option '--fullscreen'"},
        BadCase{{"-h"}, "unknown option '-h'"},
        BadCase{{"stage1-1"}, "unexpected argument 'stage1-1'"},
        BadCase{{"--frames"}, "--frames needs a value"},
        BadCase{{"--frames", "ten"},
                "--frames wants a whole number of frames, 0 or more, not 'ten'"},
        BadCase{{"--frames", "-3"}, "--frames wants a whole number of frames, 0 or more, not '-3'"},
        BadCase{{"--frames", "2.5"},
                "--frames wants a whole number of frames, 0 or more, not '2.5'"},
        BadCase{{"--frames", "99999999999"},
                "--frames wants a whole number of frames, 0 or more, not '99999999999'"},
        BadCase{{"--seconds", "nan"}, "--seconds wants a number of seconds, 0 or more, not 'nan'"},
        BadCase{{"--seconds=-1"}, "--seconds wants a number of seconds, 0 or more, not '-1'"},
        BadCase{{"--seed", "x1"}, "--seed wants a whole number, 0 or more, not 'x1'"},
        BadCase{{"--data-dir="}, "--data-dir wants a path, not ''"},
        BadCase{{"--headless=yes"}, "--headless takes no value"},
        BadCase{{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
        BadCase{{"--frames", "1", "--seconds", "2"}, "give --frames or --seconds, not both"},
        BadCase{{"--script", "s", "--frames", "2"},
                "a script decides how long it runs: --script takes no --frames or --seconds"},
        BadCase{{"--window"}, "--window plays a script in a window: give --script too"},
        BadCase{{"--script", "s", "--window", "--headless"},
                "give --window or --headless, not both"},
        BadCase{{"--frame-log="}, "--frame-log wants a path, not ''"}));

TEST(Options, UsageNamesEveryOption) {
    const std::string text = usage();
    // This list is kept by hand: a new option is checked against the usage text only once it is
    // added here.
    for (const char* option :
         {"--data-dir", "--content", "--headless", "--frames", "--seconds", "--screenshot",
          "--script", "--window", "--frame-log", "--dump-tree", "--seed", "--version", "--help"}) {
        EXPECT_NE(text.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace app
