#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/data/GameDatabase.h"
#include "game/shell/SaveNotice.h"
#include "tests/game/shell/GameFixture.h"
#include "tests/support/SmallDisk.h"

namespace game {
namespace {

// The game on a disk with no room left for its database: it plays on from memory, and the
// banner tells the player so once.
class SaveNoticeTest : public test::GameFixture {
  protected:
    // The fixture's own database opens before the full disk's file layer is put in, so it
    // never runs on a layer that goes away before it closes.
    void SetUp() override {
        test::GameFixture::SetUp();
        std::string why;
        disk = ::test::SmallDisk::make(::test::SmallDisk::Kind::SqliteBudget, why);
    }
    void TearDown() override {
        test::GameFixture::TearDown();
        held.reset();
    }
    // The game's store from here on is the database on the full disk.
    engine::PrefsStore& onTheFullDisk() {
        disk->leaveFree(0);
        held = openGameDatabase(disk->folder());
        heldStore = std::make_unique<engine::PrefsStore>(*held);
        engine::Prefs::use(heldStore.get());
        return *heldStore;
    }
    float bannerAlpha() { return component<engine::CanvasGroup>("SaveNotice")->alpha(); }

    std::unique_ptr<::test::SmallDisk> disk;
    std::unique_ptr<engine::Database> held;
    std::unique_ptr<engine::PrefsStore> heldStore;
};

TEST_F(SaveNoticeTest, ShowsOnceForAFewSecondsWithoutBlockingATap) {
    engine::PrefsStore& prefs = onTheFullDisk();
    ASSERT_FALSE(held->saving());
    open("000_MainScene");
    harness->seconds(1);
    EXPECT_FLOAT_EQ(bannerAlpha(), 1.0f);
    EXPECT_FALSE(component<engine::CanvasGroup>("SaveNotice")->blocksRaycasts());
    harness->seconds(SaveNotice::instance.get()->shownSeconds + 1);
    EXPECT_FLOAT_EQ(bannerAlpha(), 0.0f);

    // Saving comes back, then stops again: the player was told already.
    disk->makeRoom();
    EXPECT_TRUE(prefs.setInt("GAMECOIN", 3));
    EXPECT_TRUE(held->saving());
    disk->leaveFree(0);
    EXPECT_TRUE(prefs.setInt("GAMECOIN", 4));
    EXPECT_FALSE(held->saving());
    harness->seconds(1);
    EXPECT_FLOAT_EQ(bannerAlpha(), 0.0f);
}

TEST_F(SaveNoticeTest, StaysHiddenWhileProgressIsSaved) {
    open("000_MainScene");
    harness->seconds(2);
    EXPECT_FLOAT_EQ(bannerAlpha(), 0.0f);
    EXPECT_FALSE(SaveNotice::instance.get()->told());
}

}  // namespace
}  // namespace game
