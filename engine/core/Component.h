#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/ComponentType.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

namespace engine {

class Node;
class World;

// Behaviour attached to a node. Hooks run in this order: onCreate (once, when its node is
// first active) -> onEnable -> onStart (once, before its first onUpdate; on the next frame
// for components created during a frame) -> onUpdate every frame -> onDisable -> onDestroy.
class Component : public Trackable {
  public:
    ~Component() override = default;

    virtual const ComponentType& type() const = 0;

    Node* node() const { return node_; }
    World* world() const;

    // The component's own switch, as opposed to its node being active.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    bool created() const { return created_; }
    bool started() const { return started_; }
    // Counts how often the component was disabled: timed sequences started before a disable
    // compare it to know they must stop.
    std::uint32_t disableCount() const { return disableCount_; }

    // Work to do before the component's screen is first shown, run on a worker thread while
    // the current screen keeps running: reading files into caches made to be filled from
    // another thread. It is asked for on the frame thread before any hook has run, so it must
    // carry what it needs. A window asks while it prepares the next screen; scripted runs
    // never do, so nothing may depend on it having run.
    virtual std::function<void()> workAhead() const { return {}; }

    // Removes the component at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

  protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate(const FrameTime&) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class Node;
    friend class World;

    void activate();
    void deactivate();
    void runStart();
    void runDestroy();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    std::uint32_t disableCount_ = 0;
};

}  // namespace engine
