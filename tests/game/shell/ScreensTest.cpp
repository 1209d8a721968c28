/*
 * Checks the content as a whole: the engine's validator goes over the layouts, then each screen on
 * a fixed list is looked up on disk, opened and searched for pictures that cannot be found.
 * Problems are added as non-fatal failures, so one run can report several.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/layout/LayoutValidation.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "tests/game/shell/GameFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    // Directory order is unspecified, so callers must search the result. A file stage2-3.yaml
    // gives the name stage2-3.
    for (const auto& entry : fs::directory_iterator(fs::path(CASEBOOK_CONTENT_DIR) / "screens")) {
        if (entry.path().extension() == ".yaml")
            names.push_back(entry.path().stem().string());
    }
    return names;
}

class ScreensTest : public test::GameFixture {};

TEST_F(ScreensTest, EveryLayoutIsSound) {
    for (const std::string& problem : engine::validateAllLayouts(CASEBOOK_CONTENT_DIR))
        ADD_FAILURE() << problem;
}

TEST_F(ScreensTest, EveryScreenTheFlowLoadsExistsAndShowsOnlyPicturesThatExist) {
    std::vector<std::string> wanted = {"000_MainScene", "000_LevelScene", "000_Tool",
                                       "000_Collection", "_BS"};
    // Four chapters of four stages add sixteen names, stage1-1 to stage4-4, to the five above.
    for (int chapter = 1; chapter <= 4; ++chapter) {
        for (int stage = 1; stage <= 4; ++stage)
            wanted.push_back("stage" + std::to_string(chapter) + "-" + std::to_string(stage));
    }
    const std::vector<std::string> present = screenNames();
    for (const std::string& name : wanted) {
        EXPECT_NE(std::find(present.begin(), present.end(), name), present.end()) << name;
        open(name);
        world->forEachNode(
            [&](engine::Node& n) {
                for (const engine::Image* image : n.getComponents<engine::Image>()) {
                    // An image without a picture is allowed and skipped.
                    if (!image->picture().empty()) {
                        EXPECT_TRUE(world->system<engine::Resources>().findPicture(image->picture()))
                            << name << ": " << n.path() << " shows " << image->picture();
                    }
                }
            },
            true);
    }
}

}  // namespace
}  // namespace game
