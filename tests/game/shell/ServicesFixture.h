/*
 * Gives a test a bare world with offline services and stored preferences, without loading a
 * screen. SetUp goes in order of need: settings, database, store, then the hub that is built from
 * them. Tests add components with make() and move time on with frames() or seconds().
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ServiceHub.h"
#include "tests/engine/prefs/TempFolder.h"

namespace game::test {

constexpr float kFrame = 1.0f / 60.0f;

// A world with the offline services, the preferences store in a real database file and a
// data folder of its own.
class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setStderrEnabled(false);
        settings_.ads.localLoadDelay = 0.5;
        settings_.ads.localVideoSeconds = 3;
        settings_.ads.androidRewardedId = "5123456789abcdef";
        settings_.login.localUserId = "10001";
        settings_.login.localUserName = "林小雨";
        settings_.login.localUserEmail = "rain@example.com";
        settings_.login.localConsent = "allow";
        // Runs before the hub is built, so an override can still change the settings the hub
        // receives.
        configure(settings_);
        db_ = engine::Database::open(folder_ / "casebook.db");
        store_ = std::make_unique<engine::PrefsStore>(*db_);
        engine::Prefs::use(store_.get());
        hub_ = std::make_unique<services::ServiceHub>(world_, *db_, settings_, folder_.path());
    }
    void TearDown() override {
        // The hub goes first, while the world and database it was given still exist.
        hub_.reset();
        engine::Prefs::use(nullptr);
        engine::Log::setStderrEnabled(true);
    }
    virtual void configure(services::ServiceSettings&) {}

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world_.step(kFrame);
    }
    // Rounds to the nearest frame: 1.2 s gives 72 frames, where plain truncation would give 71.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    template <class C>
    C* make(const std::string& name) {
        engine::Node* node = world_.createNode(name);
        return node->addComponent<C>();
    }

    // Declared first and so destroyed last, after the database whose file lies in it.
    engine::test::TempFolder folder_;
    engine::World world_;
    services::ServiceSettings settings_;
    std::unique_ptr<engine::Database> db_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<services::ServiceHub> hub_;
};

}  // namespace game::test
