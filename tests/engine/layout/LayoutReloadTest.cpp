#include <unistd.h>

#include <fstream>

#include "LayoutFixture.h"

namespace engine::testing {
namespace {

// A content folder of its own, so files can change between loads.
class LayoutReload : public LayoutTest {
  protected:
    void SetUp() override {
        LayoutTest::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("casebook_layout_reload_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "screens" / "parts");
        write("parts/title",
              "nodes:\n  - name: Title\n    components: [{type: Probe, count: 1}]\n");
        write("screen", "nodes:\n  - name: Canvas\n    children:\n      - include: parts/title\n");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / "screens" / (name + ".yaml"), std::ios::binary) << text;
    }
    int titleCount(const LayoutLoader& from) {
        problems.clear();
        auto holder = from.loadScreen(world, "screen", problems);
        Probe* p = probe(holder.get(), "Canvas/Title");
        return p ? p->count : -1;
    }

    std::filesystem::path root;
};

TEST_F(LayoutReload, ALoaderReadsAnEditedFileAgain) {
    const LayoutLoader reusing(root);
    EXPECT_EQ(titleCount(reusing), 1);
    EXPECT_EQ(titleCount(reusing), 1);
    write("parts/title", "nodes:\n  - name: Title\n    components: [{type: Probe, count: 2}]\n");
    EXPECT_EQ(titleCount(reusing), 2) << allProblems();
    write("screen", "nodes:\n  - name: Canvas\n    children:\n      - name: Other\n");
    EXPECT_EQ(titleCount(reusing), -1) << "the screen no longer includes the title";
}

TEST_F(LayoutReload, EachLoadBuildsAFreshTree) {
    const LayoutLoader reusing(root);
    auto first = reusing.loadScreen(world, "screen", problems);
    auto second = reusing.loadScreen(world, "screen", problems);
    ASSERT_TRUE(first && second) << allProblems();
    EXPECT_NE(first->find("Canvas/Title"), second->find("Canvas/Title"));
    EXPECT_EQ(probe(second.get(), "Canvas/Title")->count, 1);
}

TEST_F(LayoutReload, AFileBrokenAfterALoadIsReported) {
    const LayoutLoader reusing(root);
    EXPECT_EQ(titleCount(reusing), 1);
    write("parts/title", "nodes:\n  - name: Title\n    components: [{type: Probe, count: 2}\n");
    EXPECT_EQ(titleCount(reusing), -1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with("screens/parts/title.yaml:")) << problems[0];
}

}  // namespace
}  // namespace engine::testing
