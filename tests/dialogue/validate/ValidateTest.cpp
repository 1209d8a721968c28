/*
 * Runs the content validator over whole folders and compares the problems it returns: none for the
 * good fixture and for the game's own content, and an exact list for the broken one. The broken
 * folder goes through the conversation check first and then through the full check, which must add
 * a single problem from a screen.
 */
#include <gtest/gtest.h>

#include "dialogue/ContentValidator.h"

namespace dialogue {
namespace {

const std::string kData = CASEBOOK_TEST_DATA_DIR;

TEST(Validate, GoodContentHasNoProblems) {
    const auto problems = validateContent(kData + "/good");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(Validate, TheGamesOwnContentPasses) {
    const auto problems = validateContent(CASEBOOK_CONTENT_DIR);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// The screen's set is shared + a + b; every file is checked on its own too, and loose.yaml is
// played by no screen.
TEST(Validate, BrokenContentIsReportedWithFileAndLine) {
    const std::string folder = kData + "/broken/conversations/";
    const std::string a = folder + "a.yaml:";
    const std::string b = folder + "b.yaml:";
    const std::vector<std::string> expected{
        b + "2: conversation title 'Broken' is already used at " + a + "2",
        a + "6: conversation 'Broken' has no entry 7",
        folder +
            "shared.yaml:2: actor 'Rookie': no picture 'Portraits/nobody' "
            "(art/Portraits/nobody.svg or .png)",
        a + "9: conversation 'Broken' entry 1 conditions: condition:1: unexpected symbol near ')'",
        a + "12: conversation 'Broken' entry 2 script: script:1: unexpected symbol near '='",
        a + "15: conversation 'Broken' entry 3 sequence: the arguments of Delay are not closed "
            "with ')'",
        a + "15: conversation 'Broken' entry 3 sequence: SetActive's second argument must be "
            "true or false, not 'maybe'",
        b + "5: no actor named 'Ghost'",
        folder +
            "loose.yaml:0: no screen plays this conversation file (name it in a "
            "DialogueController's conversationFiles)",
    };
    EXPECT_EQ(validateConversations(kData + "/broken"), expected);

    const auto all = validateContent(kData + "/broken");
    ASSERT_EQ(all.size(), expected.size() + 1);
    // rfind with position 0 tests for a prefix: the file and line are fixed, while the wording
    // after them is left open.
    EXPECT_EQ(all.back().rfind("screens/bad_screen.yaml:4: ", 0), 0u) << all.back();
}

}  // namespace
}  // namespace dialogue
