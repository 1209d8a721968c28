/*
 * Edits layout files on disk between loads and checks that the loader follows the edits, and that
 * a screen source can parse screens ahead on a worker thread. The fixture writes a small content
 * folder with one screen that includes one part, and tests rewrite either file. The value of the
 * Title's Probe count shows which version of the part was loaded. The read-ahead cases start the
 * worker, then either wait for it before building screens or destroy the source while it may still
 * be busy.
 */
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "LayoutFixture.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutScreenSource.h"

namespace engine::testing {
namespace {

// A content folder of its own, so files can change between loads.
class LayoutReload : public LayoutTest {
  protected:
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files. The folders must exist before the first write, since an output stream does
    // not create them.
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
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // a load right after it sees the whole text. Opening it this way also replaces earlier
        // content.
        std::ofstream(root / "screens" / (name + ".yaml"), std::ios::binary) << text;
    }
    // Clears the problems first, so that afterwards they belong to this load alone. Returns -1
    // both for a failed load and for a tree without the title, a value distinct from the Probe's
    // default count of 0.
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
    // The new text has the same length as the old one, so the file size alone would not give the
    // edit away.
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
    // Both trees are still alive here, so different addresses prove different nodes.
    EXPECT_NE(first->find("Canvas/Title"), second->find("Canvas/Title"));
    EXPECT_EQ(probe(second.get(), "Canvas/Title")->count, 1);
}

TEST_F(LayoutReload, AFileBrokenAfterALoadIsReported) {
    const LayoutLoader reusing(root);
    EXPECT_EQ(titleCount(reusing), 1);
    // The closing bracket of the component list is left out, which makes the text invalid YAML.
    write("parts/title", "nodes:\n  - name: Title\n    components: [{type: Probe, count: 2}\n");
    EXPECT_EQ(titleCount(reusing), -1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with("screens/parts/title.yaml:")) << problems[0];
}

// Polls up to 10,000 times with a pause of at least a millisecond, so it gives up after ten
// seconds or a little more. Asking once more at the end makes a timeout return false.
bool waitForReadingAhead(const LayoutScreenSource& source) {
    for (int waited = 0; waited < 10'000 && !source.readAheadFinished(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return source.readAheadFinished();
}

// A window reads every screen ahead while the player is on the first one: the builds that
// follow parse nothing again, and the problems of a broken screen are still reported by its
// build, not by the worker (whose thread must not write the log).
TEST_F(LayoutReload, ScreensReadAheadAreBuiltWithoutParsingAgain) {
    write("second", "nodes:\n  - include: parts/title\n  - name: Extra\n");
    write("broken", "nodes:\n  - name: [Canvas\n");
    LayoutScreenSource source(root);
    Log::clear();
    source.startReadingAhead();
    ASSERT_TRUE(waitForReadingAhead(source));
    // The part counts once although both screen and second include it.
    EXPECT_EQ(source.loader().filesParsed(), 4u) << "screen, second, broken and the part";
    EXPECT_TRUE(Log::lines().empty());

    std::string error;
    EXPECT_TRUE(source.build(world, "screen", error)) << error;
    EXPECT_TRUE(source.build(world, "second", error)) << error;
    EXPECT_EQ(source.loader().filesParsed(), 4u);
    EXPECT_FALSE(source.build(world, "broken", error));
    EXPECT_NE(error.find("screens/broken.yaml:"), std::string::npos) << error;
}

TEST_F(LayoutReload, ASourceGoingAwayStopsReadingAhead) {
    // Three hundred screens give the worker enough to do that the reset below is likely to come
    // while it is still reading.
    for (int i = 0; i < 300; ++i)
        write("screen" + std::to_string(i),
              "nodes:\n  - name: Canvas\n    children:\n      - include: parts/title\n");
    auto source = std::make_unique<LayoutScreenSource>(root);
    source->startReadingAhead();
    source.reset();
    SUCCEED() << "the worker ended before the loader it reads into";
}

}  // namespace
}  // namespace engine::testing
