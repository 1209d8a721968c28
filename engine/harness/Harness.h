#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace engine {

// Drives a World the way a player and a test do: fixed frame length, taps through normal
// hit-testing, the back key, typing. The `casebook --headless --script` runner uses the same
// calls.
class Harness {
  public:
    static constexpr float kDefaultDt = 1.0f / 60.0f;

    explicit Harness(World& world, float dt = kDefaultDt) : world_(world), dt_(dt) {}

    World& world() { return world_; }
    float dt() const { return dt_; }

    // Runs every frame through `frame` instead of a step of dt(): a window steps by the time
    // that really passed, draws and presents. `frame` returns false when the run cannot go on
    // (the player closed the window); from then on no frame runs and stopped() is true.
    void runFramesWith(std::function<bool()> frame) { frame_ = std::move(frame); }
    bool stopped() const { return stopped_; }

    // Loads a screen at once (outside a frame). False, with the reason logged, on failure.
    bool load(const std::string& screen);
    // Asks for the screen as the game does, at the end of a frame, and runs that frame (in a
    // window, the frames until the screen is readied and shown). False, with the reason
    // logged, when the screen did not load.
    bool loadAtEndOfFrame(const std::string& screen);

    void frames(int count);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void seconds(float seconds);

    // Pointer down and up at the centre of the node, in the same frame's input; whatever is
    // on top at that point receives it. False when the path names no active node.
    bool tap(std::string_view path);
    bool press(std::string_view path);
    bool release(std::string_view path);
    void back();
    // Taps the node (to focus a text input) and types the text in the next frame.
    bool type(std::string_view path, const std::string& text);
    // Taps the text field and erases what it holds, as a player would, in the next frame.
    // False when the path names no active text field.
    bool clear(std::string_view path);

    Node* node(std::string_view path) const;
    bool isActive(std::string_view path) const;
    // The centre of the node's rectangle in world space.
    static Vec2 centreOf(const Node& node);

  private:
    Node* activeNode(std::string_view path, const char* action) const;
    void sendPointer(PointerEvent::Type type, Vec2 at);
    void step();

    World& world_;
    float dt_;
    std::function<bool()> frame_;
    bool stopped_ = false;
};

}  // namespace engine
