#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/economy/GainIconHost.h"

namespace engine {
class Component;
class Node;
class Text;
}  // namespace engine

namespace game {

// The gain animation the ticket and coin counters share: n icons fly into the counter one
// after another; each landing adds 1 to the shown count, saves it and plays a sound, and the
// last one punches the counter and plays the star sound.
class GainBurst {
  public:
    struct Counter {
        engine::Handle<engine::Node>& panel;   // where the icons land
        engine::Handle<engine::Text>& count;   // the shown number
        engine::Handle<engine::Node>& prefab;  // one flying icon
        int& total;                            // shown and last saved by this panel
    };
    struct Rules {
        const char* label;  // "票券" or "金幣", for the log
        GainKind kind;      // which host place the icons fly in
        float stagger;      // seconds between icons
        std::function<int()> readStore;
        std::function<void(int)> writeStore;
    };

    static constexpr float kFlightSeconds = 0.55f;

    GainBurst(engine::Component& owner, Counter counter, Rules rules)
        : owner_(owner), counter_(counter), rules_(std::move(rules)) {}

    void animate(int count);
    void launch(float delay, float speed, bool punch);
    void add(int value, bool punch);
    // The panel is going away with icons still in flight: their gain is saved all the same,
    // so leaving a screen mid-burst loses nothing.
    void flushPending();
    // The app is going to the background with icons in flight: the store gets what they will
    // add, so a game ended there loses nothing; they still fly and count up after the return.
    void saveAhead();

  private:
    engine::Component& owner_;
    Counter counter_;
    Rules rules_;
    int inFlight_ = 0;
    bool savedAhead_ = false;    // the store holds the gain of the icons in flight
    engine::Subscription away_;  // while icons fly
};

}  // namespace game
