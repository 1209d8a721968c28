#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TempFolder.h"

namespace game::test {

// A real progress database in a fresh temporary folder, in use for the test's duration, and
// the game's real content.
class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        database = engine::Database::open(folder / "casebook.db");
        store = std::make_unique<engine::PrefsStore>(*database);
        engine::Prefs::use(store.get());
    }
    void TearDown() override { engine::Prefs::use(nullptr); }

    engine::test::TempFolder folder;
    std::unique_ptr<engine::Database> database;
    std::unique_ptr<engine::PrefsStore> store;
};

}  // namespace game::test
