/*
 * Plays a stage headless on a private copy of the game's content and checks that edits to the copy
 * reach the player without losing the place in the dialogue. A test saves a change with edit(),
 * lets the watcher look and the game run with lookAndPlay(), then reads back the shown line, the
 * current entry and the watcher's counts. The content root and the log's output setting outlive a
 * test, so TearDown() sets them back.
 */
#include "app/reload/ContentWatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/playthrough/HeadlessGame.h"
#include "dialogue/DialogueController.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CaseCatalogue.h"
#include "game/play/shortcut/StageShortcut.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const std::string kLine =
    "Canvas/Dialogue UI/Dialogue Panel/Dialogue Space Panel/PC Subtitle Panel/Subtitle Text";

// Stage 1-1 running on a copy of the game's content, on its first line, with a watcher on
// the copy: the writer edits the copy.
class ContentWatcherTest : public ::testing::Test {
  protected:
    // The order matters: the copy must be complete before the game opens it, and the watcher comes
    // last, once the stage stands on its first line. If an ASSERT fails here, the test body is
    // skipped but TearDown() still runs, with watcher_ perhaps null.
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        // The process id keeps runs going on at the same time out of each other's copies.
        folder_ = fs::temp_directory_path() / ("casebook_watch_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy(CASEBOOK_CONTENT_DIR, folder_ / "content", fs::copy_options::recursive);
        fs::create_directories(folder_ / "data");
        game_ = std::make_unique<playthrough::HeadlessGame>(folder_ / "data", content(), 1);
        ASSERT_TRUE(game::openStageDirectly(game_->world(), {1, 1, std::nullopt}));
        // At 60 frames to the second, 150 frames give the stage 2.5 seconds to open and bring up
        // its first line.
        game_->harness().frames(150);
        ASSERT_EQ(shownLine(), "（凌晨3點50分，重案組值班室。）");
        watcher_ = std::make_unique<ContentWatcher>(
            game_->world(), content(), &decoder_,
            ContentWatcher::Hooks{[this](const std::string& p) { forgotten_.push_back(p); }});
    }
    // The watcher was given the game's world, so it goes before the game. The content root is set
    // back before the copy is deleted.
    void TearDown() override {
        watcher_.reset();
        game_.reset();
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        fs::remove_all(folder_);
        engine::Log::setStderrEnabled(true);
    }

    fs::path content() const { return folder_ / "content"; }
    // Writes the file with `from` replaced; its time moves on, as an editor's save does.
    void edit(const std::string& file, const std::string& from, const std::string& to) {
        std::stringstream text;
        text << std::ifstream(content() / file).rdbuf();
        std::string changed = text.str();
        // Only the first occurrence is replaced, so `from` must be long enough to pick out the
        // right place in the file.
        const std::size_t at = changed.find(from);
        // A failed ASSERT leaves only this helper; the calling test goes on with the file
        // unchanged.
        ASSERT_NE(at, std::string::npos) << from;
        changed.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so all text is on disk before
        // the time is set below.
        std::ofstream(content() / file, std::ios::trunc) << changed;
        // Each save is pushed one second further than the one before: two edits written at the
        // same moment T get T+1 and T+2, so their times differ even where the file system keeps
        // coarse times.
        fs::last_write_time(content() / file,
                            fs::last_write_time(content() / file) + std::chrono::seconds(++saves_));
    }
    // What the watcher does between frames, then a second of play.
    void lookAndPlay() {
        watcher_->checkNow();
        game_->harness().frames(60);
    }
    // Looks the node up by path on each call, since a reloaded screen may have new nodes. A
    // missing node or text gives a marker instead of a crash, so the failed comparison shows what
    // happened.
    std::string shownLine() const {
        const engine::Node* node = game_->world().findByPath(kLine);
        const auto* text = node ? node->getComponent<engine::Text>() : nullptr;
        return text ? text->plainText() : std::string("(no line)");
    }
    // Gives -1 when the conversation has no current entry. A dialogue controller must exist, as it
    // does while the stage is open.
    int entryShown() const {
        const dialogue::DialogueEntry* at =
            dialogue::DialogueController::instance()->runner().currentEntry();
        return at ? at->id : -1;
    }

    fs::path folder_;
    // Members are destroyed from the last to the first, so the decoder, which the watcher holds by
    // pointer, outlives it.
    std::unique_ptr<playthrough::HeadlessGame> game_;
    engine::SdlPictureDecoder decoder_;
    std::unique_ptr<ContentWatcher> watcher_;
    std::vector<std::string> forgotten_;
    int saves_ = 0;
};

TEST_F(ContentWatcherTest, AnEditedLineShowsAtOnceAtTheSameEntry) {
    edit("conversations/stage1-1.yaml", "（凌晨3點50分，重案組值班室。）",
         "（凌晨4點整，重案組值班室。）");
    lookAndPlay();
    EXPECT_EQ(shownLine(), "（凌晨4點整，重案組值班室。）");
    EXPECT_EQ(entryShown(), 1);
    // One saved file makes one reload; the second of play after it adds none.
    EXPECT_EQ(watcher_->reloads(), 1);
    EXPECT_EQ(game_->world().screenName(), "stage1-1");
}

TEST_F(ContentWatcherTest, AnEntryThatIsGoneGivesWayToTheNearestEarlierOne) {
    // Entry 1 becomes entry 1000 (entry 0 links to it): the player, on entry 1, goes back to
    // entry 0, which passes silently on to the renamed line.
    edit("conversations/stage1-1.yaml", "        links: [1]\n      # 場景一",
         "        links: [1000]\n      # 場景一");
    // Both edits are saved before the watcher looks once, so the link and the id it points to
    // change together.
    edit("conversations/stage1-1.yaml", "      - id: 1\n", "      - id: 1000\n");
    lookAndPlay();
    EXPECT_EQ(entryShown(), 1000);
    EXPECT_EQ(shownLine(), "（凌晨3點50分，重案組值班室。）");
}

TEST_F(ContentWatcherTest, ABrokenEditIsShownAndNotLoadedUntilItIsMended) {
    edit("conversations/stage1-1.yaml", "        links: [2]\n", "        links: [2\n");
    lookAndPlay();
    // The refused edit leaves the running conversation alone: the old line and entry 1 are checked
    // below.
    EXPECT_EQ(watcher_->refusals(), 1);
    EXPECT_TRUE(watcher_->panel().showing());
    const engine::Node* panel = game_->world().findByPath("ContentProblems/Band/Text");
    ASSERT_NE(panel, nullptr);
    // The 31 counts lines in the shipped conversation file, so adding lines above that entry
    // changes the expected message.
    EXPECT_NE(panel->getComponent<engine::Text>()->text().find(
                  "conversations/stage1-1.yaml:31: a list in [ ] is not closed"),
              std::string::npos)
        << panel->getComponent<engine::Text>()->text();
    EXPECT_TRUE(engine::Log::contains("not reloaded: conversations/stage1-1.yaml:31:"));
    EXPECT_EQ(shownLine(), "（凌晨3點50分，重案組值班室。）");
    EXPECT_EQ(entryShown(), 1);

    edit("conversations/stage1-1.yaml", "        links: [2\n", "        links: [2]\n");
    lookAndPlay();
    EXPECT_FALSE(watcher_->panel().showing());
    // One in all: the refused edit was not counted as a reload, only the mended one.
    EXPECT_EQ(watcher_->reloads(), 1);
}

TEST_F(ContentWatcherTest, AnEditedLayoutReloadsTheScreenWithThePlayerInPlace) {
    game_->harness().frames(1);
    edit("screens/stage1-1.yaml", "picture: Background/duty_room",
         "picture: Background/back_alley");
    lookAndPlay();
    EXPECT_EQ(game_->world().screenName(), "stage1-1");
    // Looked up after the reload, because a node found before it could belong to the old screen.
    const engine::Node* background = game_->world().findByPath("Canvas/image_Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getComponent<engine::Image>()->picture(), "Background/back_alley");
    EXPECT_EQ(entryShown(), 1);
    EXPECT_EQ(shownLine(), "（凌晨3點50分，重案組值班室。）");
}

TEST_F(ContentWatcherTest, AnEditedCatalogueTextReachesTheTablesAndTheScreen) {
    // A copy of the text: the reload changes the table, and the old text is needed to undo the
    // edit.
    const std::string before = game::CaseCatalogue::StageInfoArray()[0].stageIntro;
    edit("text/stages.yaml", before, "改過的簡介");
    lookAndPlay();
    EXPECT_EQ(game::CaseCatalogue::StageInfoArray()[0].stageIntro, "改過的簡介");
    EXPECT_EQ(game_->world().screenName(), "stage1-1");
    EXPECT_EQ(entryShown(), 1);
    // The shipped texts again, for the tests after this one.
    edit("text/stages.yaml", "改過的簡介", before);
    lookAndPlay();
    EXPECT_EQ(game::CaseCatalogue::StageInfoArray()[0].stageIntro, before);
}

TEST_F(ContentWatcherTest, AnEditedPictureIsReadAgain) {
    auto& resources = game_->world().system<engine::Resources>();
    // Asking for the size before the edit makes an old answer show up if one were kept: the same
    // question must give 1125 now and 1000 after the reload.
    ASSERT_EQ(resources.pictureSize("Background/duty_room")->x, 1125);
    edit("art/Background/duty_room.svg", "width=\"1125\"", "width=\"1000\"");
    lookAndPlay();
    // The hook is told the picture's resource name, without the "art/" folder and the ".svg"
    // ending, and exactly once.
    EXPECT_EQ(forgotten_, std::vector<std::string>{"Background/duty_room"});
    EXPECT_EQ(resources.pictureSize("Background/duty_room")->x, 1000);
}

}  // namespace
}  // namespace app
