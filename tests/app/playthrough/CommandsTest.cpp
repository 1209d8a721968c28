/*
 * Calls the play-through and soak commands with arguments they must refuse, and checks the exit
 * code and the message on the error stream. Both streams are passed in as string streams, so
 * nothing has to be captured from the process.
 */
#include "app/playthrough/Commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/engine/prefs/TempFolder.h"

namespace playthrough {
namespace {

using ::testing::HasSubstr;

TEST(PlayThroughCommand, BadArgumentsAreRefusedWithTheReasonAndNothingIsPlayed) {
    engine::test::TempFolder folder;
    // An empty file is enough: its presence in the data folder makes the last case count as
    // existing progress.
    std::ofstream(folder / "casebook.db") << "";
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Options come both as two arguments and joined by an equals sign. In the second case -4 must
    // be taken as the value of --seed, not as another option.
    const Case cases[] = {
        {{"play-through", "--strategy", "best"}, "not 'best'"},
        {{"play-through", "--seed", "-4"}, "--seed wants a whole number"},
        {{"play-through", "--seed"}, "'--seed' needs a value"},
        {{"play-through", "--speed", "2"}, "unknown option '--speed'"},
        {{"play-through", "--strategy", "exhaustive"}, "exhaustive needs it"},
        {{"play-through", "--stage", "1-1"}, "--stage goes with --strategy exhaustive"},
        {{"play-through", "--strategy=exhaustive", "--stage=5-1"}, "not '5-1'"},
        {{"play-through", "--data-dir", folder.path().string()}, "already holds progress"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(playThroughCommand(c.args, out, err), 2) << c.reason;
        EXPECT_THAT(err.str(), HasSubstr(c.reason));
        // Nothing on the normal output shows that no play was started.
        EXPECT_EQ(out.str(), "");
    }
}

TEST(SoakCommand, BadArgumentsAreRefused) {
    // The first element spells out its type, from which the loop's list gets the type of the other
    // two.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"soak", "--frames", "0"},
                                                 {"soak", "--frames", "many"},
                                                 {"soak", "--strategy", "first"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(soakCommand(args, out, err), 2) << args[1];
        EXPECT_THAT(err.str(), HasSubstr("usage: casebook soak"));
    }
}

}  // namespace
}  // namespace playthrough
