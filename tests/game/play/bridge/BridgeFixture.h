#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dialogue/DialogueController.h"
#include "dialogue/ui/StandardDialogueInterface.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/prefs/Database.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/play/bridge/ChoiceHost.h"

namespace game::test {

namespace fs = std::filesystem;

// Stands in for the in-stage controller, which the choice menu and the reward find by kind:
// it pays coins into the store as the controller does.
class CoinHost : public engine::Component, public ChoiceHost {
    ENGINE_COMPONENT(CoinHost)
  public:
    void AddCoin(int coin) override {
        PlayerPrefHelper::SetGameCoin(PlayerPrefHelper::GetGameCoin() + coin);
    }
};

inline const engine::ComponentType& CoinHost::Type() {
    static const engine::ComponentType type = engine::describe<CoinHost>("CoinHost");
    return type;
}

// The bridge's test screen from this folder's data; its includes come from content/screens.
class BridgeScreen : public engine::ScreenSource {
  public:
    std::unique_ptr<engine::Node> build(engine::World& world, const std::string&,
                                        std::string& error) override {
        std::vector<std::string> problems;
        auto built = loader_.loadFile(world, CASEBOOK_TEST_DATA_DIR "/bridge_stage.yaml", problems);
        if (!built)
            error = problems.empty() ? "no screen" : problems.front();
        return built;
    }

  private:
    engine::LayoutLoader loader_{CASEBOOK_CONTENT_DIR};
};

// A content folder of its own for each test: the game's interface pictures, portraits of
// the widths the sizing cares about, and this folder's conversations; a real preferences
// database beside it.
class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderrEnabled(false);
        engine::Log::clear();
        folder = fs::temp_directory_path() /
                 ("casebook-bridge-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        const fs::path content = folder / "content";
        fs::create_directories(content / "art" / "Portraits");
        fs::create_directory_symlink(fs::path(CASEBOOK_CONTENT_DIR) / "art" / "UI",
                                     content / "art" / "UI");
        fs::copy(fs::path(CASEBOOK_TEST_DATA_DIR) / "conversations", content / "conversations");
        writePortrait("wide600", 600, 480);
        writePortrait("narrow400", 400, 480);
        writePortrait("exact500", 500, 480);
        writePortrait("pc600", 600, 480);
        engine::setContentRoot(content);
        database = engine::Database::open(folder / "casebook.db");
        store = std::make_unique<engine::PrefsStore>(*database);
        engine::Prefs::use(store.get());
        world.setScreenSource(std::make_unique<BridgeScreen>());
    }

    void TearDown() override {
        engine::Prefs::use(nullptr);
        store.reset();
        database.reset();
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        fs::remove_all(folder);
    }

    // Loads the screen and puts the stand-in controller beside it.
    void load(bool withHost = true) {
        ASSERT_TRUE(harness.load("bridge_stage"));
        if (withHost)
            host = world.createNode("Game Controller")->addComponent<CoinHost>();
        harness.frames(1);
    }

    void start(const std::string& title) {
        ASSERT_TRUE(controller().startConversation(title, world.findByPath("Stage/Rookie"),
                                                   world.findByPath("Stage/Manager")));
    }
    // Moves past the line on screen, as a tap on a finished line does.
    void next() {
        ASSERT_NE(controller().runner().currentLine(), nullptr);
        controller().runner().continueLine();
    }

    dialogue::DialogueController& controller() { return *dialogue::DialogueController::instance(); }
    dialogue::StandardDialogueInterface& ui() {
        return *world.findComponent<dialogue::StandardDialogueInterface>(true);
    }

    void writePortrait(const std::string& name, int width, int height) {
        std::ofstream(folder / "content" / "art" / "Portraits" / (name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
            << height << "\" viewBox=\"0 0 " << width << " " << height << "\"><rect width=\""
            << width << "\" height=\"" << height << "\" fill=\"#3A4A6B\"/></svg>\n";
    }

    fs::path folder;
    std::unique_ptr<engine::Database> database;
    std::unique_ptr<engine::PrefsStore> store;
    engine::World world;
    engine::Harness harness{world, 0.1f};
    CoinHost* host = nullptr;
};

}  // namespace game::test
