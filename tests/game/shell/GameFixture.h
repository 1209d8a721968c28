#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "engine/harness/Harness.h"
#include "engine/layout/LayoutScreenSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ServiceHub.h"
#include "tests/game/shell/StoreFixture.h"

namespace game::test {

// The game as a player meets it: the real screens from content/, a real progress database,
// frames of 1/60 s through the harness, a silent audio backend that records every play, and
// the outside services on their local backends (house adverts, the analytics queue in the
// same database).
class GameFixture : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        world = std::make_unique<engine::World>();
        world->setScreenSource(std::make_unique<engine::LayoutScreenSource>(CASEBOOK_CONTENT_DIR));
        auto recorder = std::make_unique<engine::NullAudioBackend>();
        sounds = recorder.get();
        world->system<engine::AudioSystem>().setBackend(std::move(recorder));
        harness = std::make_unique<engine::Harness>(*world);
        hub = std::make_unique<services::ServiceHub>(*world, *database, services::ServiceSettings{},
                                                     folder.path());
    }
    void TearDown() override {
        harness.reset();
        hub.reset();
        world.reset();
        StoreFixture::TearDown();
    }

    // Loads a screen at once and lets it run its first frame (components start there).
    void open(const std::string& screen) {
        ASSERT_TRUE(harness->load(screen)) << screen;
        harness->frames(1);
    }

    engine::Node* node(std::string_view path) const {
        engine::Node* found = harness->node(path);
        EXPECT_NE(found, nullptr) << "no node at " << path;
        return found;
    }
    template <class C>
    C* component(std::string_view path) const {
        engine::Node* found = node(path);
        return found ? found->getComponent<C>() : nullptr;
    }
    std::string text(std::string_view path) const {
        const auto* label = component<engine::Text>(path);
        return label ? label->text() : "<no text at " + std::string(path) + ">";
    }
    bool interactable(std::string_view path) const {
        const auto* button = component<engine::Button>(path);
        return button && button->isInteractable();
    }
    bool active(std::string_view path) const { return harness->isActive(path); }

    // From here on, recent() and clips() tell only of later plays.
    void markSounds() { soundsFrom = sounds->played().size(); }
    std::vector<engine::PlayRecord> recent() const {
        const auto& all = sounds->played();
        return {all.begin() + static_cast<std::ptrdiff_t>(soundsFrom), all.end()};
    }
    // The clips played since the mark, in order.
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (const engine::PlayRecord& r : recent())
            out.push_back(r.clip);
        return out;
    }
    std::size_t played(std::string_view clip) const {
        const auto all = clips();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), clip));
    }

    // The names of the progression events with status start, in the order sent.
    std::vector<std::string> progressionStarts() const {
        std::vector<std::string> names;
        for (const services::QueuedEvent& e : hub->queuedAnalytics().queue().events()) {
            if (e.kind == "progression" && e.status == "start")
                names.push_back(e.name);
        }
        return names;
    }

    std::unique_ptr<engine::World> world;
    std::unique_ptr<services::ServiceHub> hub;
    std::unique_ptr<engine::Harness> harness;
    engine::NullAudioBackend* sounds = nullptr;
    std::size_t soundsFrom = 0;
};

}  // namespace game::test
