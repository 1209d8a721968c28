/*
 * Checks the rich text parser from two sides: stripRichText must give the plain text, and
 * parseRichText must split the text into runs that carry the look in force at that point. Tags
 * that are not well formed stay in the text as written.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace engine {
namespace {

TEST(RichText, StripsWellFormedTagsAndKeepsEverythingElse) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"第<b>1</b>關", "第1關"},
        {"<color=#ff0000>紅</color><size=50>大</size><i>斜</i>", "紅大斜"},
        {"<color=#ff000080>a</color>", "a"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"</b>x", "</b>x"},
        {"<size=-3>x</size>", "<size=-3>x</size>"},
        {"<b>unclosed", "unclosed"},
        {"<u>x</u>", "<u>x</u>"},
        {"", ""},
    };
    // A colour by name, a negative size, an unknown tag and a closing tag without an opening one
    // all stay, while an opening tag that is never closed is still removed.
    for (const auto& [written, plain] : cases)
        EXPECT_EQ(stripRichText(written), plain) << written;
}

TEST(RichText, RunsCarryTheNestedLook) {
    // Closing the bold tag leaves the colour in force, so d is green but not bold.
    const std::vector<RichRun> runs = parseRichText("a<b>b<color=#00ff00>c</b>d</color>e");
    ASSERT_EQ(runs.size(), 5u);
    const Color green{0, 1, 0, 1};
    EXPECT_EQ(runs[0], (RichRun{"a", false, false, std::nullopt, std::nullopt}));
    EXPECT_EQ(runs[1], (RichRun{"b", true, false, std::nullopt, std::nullopt}));
    EXPECT_EQ(runs[2], (RichRun{"c", true, false, green, std::nullopt}));
    EXPECT_EQ(runs[3], (RichRun{"d", false, false, green, std::nullopt}));
    EXPECT_EQ(runs[4], (RichRun{"e", false, false, std::nullopt, std::nullopt}));
    const std::vector<RichRun> sized = parseRichText("<size=62>x</size>");
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0].size, 62.0f);
}

}  // namespace
}  // namespace engine
