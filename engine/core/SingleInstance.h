#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine {

// What happens to a second component of a single kind while the first is still alive.
enum class LaterCopies {
    // The newcomer destroys its own object: managers that live for the whole run.
    Destroyed,
    // The newcomer stays but the registration keeps the first: panels of which a screen may
    // hold more than one.
    Stay,
};

// The registration of the one live component of a kind (`SoundManager::instance`). It holds
// a checked handle, so a registered component destroyed with its screen reads as
// unregistered and the next one to claim it takes the place; nothing needs resetting.
template <class T, LaterCopies Policy = LaterCopies::Destroyed>
class SingleInstance {
  public:
    // Called by the component when it is created. True when `candidate` is the registered
    // one afterwards; false for a later copy, which under LaterCopies::Destroyed has asked for
    // its object to be destroyed at the end of the frame.
    bool claim(T& candidate) {
        if (!live_ || live_.get() == &candidate) {
            live_ = &candidate;
            return true;
        }
        if constexpr (Policy == LaterCopies::Destroyed) {
            if (Node* own = candidate.node())
                own->destroy();
        }
        return false;
    }

    T* get() const { return live_.get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is(const T* component) const { return component && get() == component; }

  private:
    Handle<T> live_;
};

}  // namespace engine
