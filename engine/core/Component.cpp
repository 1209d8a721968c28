/*
 * Moves a component through its hooks according to two inputs, its own switch and its node's
 * activity, with flags that stop a transition from running twice. Both inputs meet in activate()
 * and deactivate(), while onStart and removal are queued with the World.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

World* Component::world() const {
    return node_ ? node_->world() : nullptr;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!node_ || !node_->activeInHierarchy())
        return;
    if (enabled) {
        activate();
    } else {
        deactivate();
    }
}

void Component::destroy() {
    if (destroyRequested_ || !node_)
        return;
    destroyRequested_ = true;
    node_->world()->queueDestroy(this);
}

// Called when the component's node is (or becomes) active in the hierarchy.
void Component::activate() {
    if (!created_) {
        created_ = true;
        onCreate();
        // onCreate may have switched the node off or this component off.
        if (!node_->activeInHierarchy())
            return;
    }
    if (!enabled_ || live_)
        return;
    // Set before the hook, so an onEnable that disables the component again still gets its
    // matching onDisable.
    live_ = true;
    onEnable();
    if (!started_ && !startQueued_) {
        startQueued_ = true;
        node_->world()->queueStart(this);
    }
}

void Component::deactivate() {
    if (!live_)
        return;
    live_ = false;
    ++disableCount_;
    onDisable();
}

void Component::runStart() {
    // Cleared even when the component is no longer live, so that a later activate() can queue it
    // again.
    startQueued_ = false;
    if (started_ || !live_)
        return;
    started_ = true;
    onStart();
}

void Component::runDestroy() {
    deactivate();
    if (created_)
        onDestroy();
}

}  // namespace engine
