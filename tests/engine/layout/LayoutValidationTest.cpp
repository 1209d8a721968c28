/*
 * Runs the validation functions on layout files without putting a screen into a World. One
 * function takes a single layout and its content root, the other walks a whole root; both return
 * the problems as text, and an empty list means none were found.
 */
#include "LayoutFixture.h"
#include "engine/layout/LayoutValidation.h"

namespace engine::testing {
namespace {

const std::filesystem::path kValidateRoot =
    std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "validate";

TEST(LayoutValidation, OneLayoutGivesAllItsProblems) {
    const auto problems =
        validateLayout(std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "screens" / "broken.yaml",
                       CASEBOOK_TEST_DATA_DIR);
    // Two entries show that checking goes on past the first problem in a file.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "screens/broken.yaml:5: unknown component 'Probee'",
                            "screens/broken.yaml:7: expected an integer, found a text"}));
}

TEST(LayoutValidation, ASoundLayoutHasNoProblems) {
    EXPECT_TRUE(
        validateLayout(std::filesystem::path(CASEBOOK_TEST_DATA_DIR) / "screens" / "stage.yaml",
                       CASEBOOK_TEST_DATA_DIR)
            .empty());
}

TEST(LayoutValidation, AllLayoutsReportEachProblemOnceAndPartsWhereTheyAreUsed) {
    // The shared part's problem is listed a single time, ahead of the second screen's own. The
    // orphan part comes last and is still checked.
    EXPECT_EQ(validateAllLayouts(kValidateRoot),
              (std::vector<std::string>{
                  "screens/parts/shared.yaml:6: expected a number, found a text",
                  "screens/second.yaml:9: path 'Canvas/Missing': no node 'Missing' under "
                  "'Canvas'",
                  "screens/parts/orphan.yaml:5: unknown component 'Nothing'"}));
}

TEST(LayoutValidation, AMissingScreensFolderIsAProblem) {
    // A wrong root comes back as an entry in the list, so a caller that looks only at the list
    // still notices it.
    const auto problems = validateAllLayouts(kValidateRoot / "nowhere");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no screens folder"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
