/*
 * Validates content with a focus on named files, to show that a focused check drops unrelated
 * faults, invents none, and reports a single typo once. The fixture's check() sets the
 * process-wide content root and validates the same folder; TearDown restores the root, which
 * matters because the folders made by BrokenCopy are gone by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "game/validate/ContentCheck.h"
#include "tests/game/validate/BrokenCopy.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string kData = CASEBOOK_TEST_DATA_DIR;

class ContentFocusCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        previous_ = engine::contentRoot();
    }
    void TearDown() override { engine::setContentRoot(previous_); }

    // Paths in files are relative to the content folder, and an empty set means the whole content.
    // Without a decoder, pictures are not decoded.
    std::vector<std::string> check(const std::filesystem::path& dir, std::set<std::string> files) {
        engine::setContentRoot(dir);
        return validateGameContent(dir, nullptr, ContentFocus(std::move(files)));
    }

  private:
    std::filesystem::path previous_;
};

// Asked about one file, the check looks at that file and what refers to it: the faults of the
// other stage's conversation stay out.
TEST_F(ContentFocusCheck, OneFileIsCheckedWithWhatRefersToItAndNothingElse) {
    const std::string story = kData + "/story";
    const auto whole = check(story, {});
    const auto one = check(story, {"conversations/stage2-2.yaml"});
    EXPECT_THAT(whole, Contains(HasSubstr("conversations/stage2-1.yaml")));
    EXPECT_THAT(one, Not(Contains(HasSubstr("conversations/stage2-1.yaml"))));
    EXPECT_THAT(one, Contains(HasSubstr("conversations/stage2-2.yaml:18: conversation 'stage2-2' "
                                        "entry 3: a dead end")));
    // The focused result must be a subset of the whole one, so each of its problems is looked up
    // there word for word.
    for (const std::string& p : one)
        EXPECT_THAT(whole, Contains(p)) << "a focused check finds nothing the whole one does not";
    // The shipped content has nothing to report, whichever file is asked about.
    for (const char* file :
         {"conversations/stage1-1.yaml", "screens/stage2-3.yaml",
          "screens/parts/settings_panel.yaml", "text/case1.yaml", "art/UI/pill.svg"})
        EXPECT_THAT(check(CASEBOOK_CONTENT_DIR, {file}), IsEmpty()) << file;
}

// A writer's typo is one problem, on the line of the typo, with the path within the content
// folder that was checked.
TEST_F(ContentFocusCheck, OneTypoGivesOneProblem) {
    const std::string file = "conversations/stage1-1.yaml";
    struct Typo {
        const char* name;
        const char* from;
        const char* to;
        const char* problem;
    };
    // BrokenCopy changes the first match only, so each text must be long enough to hit the
    // intended place: the speaker row includes the following text line to pick one of Mentor's
    // lines. The link row is reported on entry 5, which is cut off once the link to it points to
    // 6.
    for (const Typo& t : {
             Typo{"speaker", "        speaker: Mentor\n        text: ……重案組。",
                  "        speaker: Mentr\n        text: ……重案組。",
                  "conversations/stage1-1.yaml:40: no actor named 'Mentr'"},
             Typo{"id", "      - id: 5\n", "      - id: 5x\n",
                  "conversations/stage1-1.yaml:43: an entry's id must be a whole number"},
             Typo{"link", "        links: [5]\n", "        links: [6]\n",
                  "conversations/stage1-1.yaml:43: conversation 'stage1-1' entry 5: cannot be "
                  "reached from the start of its conversation (entry 0)"},
             Typo{"indent", "        text: 嗯。漁市街", "       text: 嗯。漁市街",
                  "conversations/stage1-1.yaml:45: this line is not indented like the list items "
                  "above it (every item of a list starts with '- ' at the same column)"},
             Typo{"bracket", "        links: [5]\n", "        links: [5\n",
                  "conversations/stage1-1.yaml:43: a list in [ ] is not closed with ']', or its "
                  "items are not separated by ','"},
         }) {
        // The copy lives for one round, so typos never add up.
        const BrokenCopy copy(std::string("typo-") + t.name, file, t.from, t.to);
        ASSERT_TRUE(copy.changed()) << t.name;
        // Comparing the whole list proves that no follow-up problems come with the typo.
        EXPECT_EQ(check(copy.dir(), {file}), std::vector<std::string>{t.problem}) << t.name;
    }
}

}  // namespace
}  // namespace game
