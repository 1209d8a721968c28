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

TEST(Validate, BrokenContentIsReportedWithFileAndLine) {
    const std::string a = kData + "/broken/conversations/a.yaml:";
    const std::string b = kData + "/broken/conversations/b.yaml:";
    const std::vector<std::string> expected{
        b + "2: conversation title 'Broken' is already used at " + a + "5",
        a + "9: conversation 'Broken' has no entry 7",
        a + "2: actor 'Rookie': no picture 'Portraits/nobody' (art/Portraits/nobody.svg or .png)",
        a + "12: conversation 'Broken' entry 1 conditions: condition:1: unexpected symbol near ')'",
        a + "15: conversation 'Broken' entry 2 script: script:1: unexpected symbol near '='",
        a + "18: conversation 'Broken' entry 3 sequence: the arguments of Delay are not closed "
            "with ')'",
        a + "18: conversation 'Broken' entry 3 sequence: SetActive's second argument must be "
            "true or false, not 'maybe'",
    };
    EXPECT_EQ(validateConversations(kData + "/broken"), expected);

    const auto all = validateContent(kData + "/broken");
    ASSERT_EQ(all.size(), expected.size() + 1);
    EXPECT_EQ(all.back().rfind("screens/bad_screen.yaml:4: ", 0), 0u) << all.back();
}

}  // namespace
}  // namespace dialogue
