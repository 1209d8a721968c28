#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class Component;
class Node;
class World;

enum class TweenStatus {
    Delayed,    // waiting out its delay; the start value is not read yet
    Playing,    // running towards its end value
    Completed,  // reached (or was jumped to) its end; the completion callback ran
    Killed,     // dropped before its end, by a kill or with its target; no callback
};

// One tween as the tween system keeps it. Game code holds it through a Tween handle.
class TweenState {
  public:
    TweenState(World& world, std::string kind, Handle<Node> node, Handle<Component> component,
               std::unique_ptr<TweenTrack> track, float duration);

    const std::string& kind() const { return kind_; }
    TweenStatus status() const { return status_; }
    bool ended() const {
        return status_ == TweenStatus::Completed || status_ == TweenStatus::Killed;
    }
    // Alive while its node (and the component it is bound to, if any) lives and no destroy
    // of the node or of a node above it has been asked for.
    bool targetAlive() const;
    Node* targetNode() const { return node_.get(); }
    Component* targetComponent() const { return component_.get(); }
    bool unscaled() const { return unscaled_; }
    std::uint64_t createdFrame() const { return createdFrame_; }
    double elapsed() const { return elapsed_; }

    void setEase(Ease ease) { ease_ = ease; }
    void setDelay(float seconds);
    void setDuration(float seconds);
    void setFrom(const TweenValue& value);
    void setOnComplete(std::function<void()> callback);
    void setUnscaled() { unscaled_ = true; }
    OscillationSettings* oscillation();

    // Moves the tween on by `seconds`; at its end it writes the end value and runs the
    // completion callback.
    void advance(double seconds);
    // Jumps to the end value and runs the completion callback.
    void complete();
    // Drops the tween where it is, without the callback.
    void kill() {
        if (!ended())
            status_ = TweenStatus::Killed;
    }
    // Frees the track and the callback once the tween system has let go of an ended tween;
    // the handle's reads stay valid.
    void release();

  private:
    void begin();
    void finish();
    void warnIgnored(const std::string& what) const;

    World* world_;
    std::string kind_;
    Handle<Node> node_;
    Handle<Component> component_;
    bool boundToComponent_;
    std::unique_ptr<TweenTrack> track_;
    float duration_ = 0;
    float delay_ = 0;
    std::optional<Ease> ease_;
    bool unscaled_ = false;
    OscillationSettings oscillation_;
    std::function<void()> onComplete_;
    double elapsed_ = 0;
    std::uint64_t createdFrame_;
    TweenStatus status_ = TweenStatus::Delayed;
};

}  // namespace engine
