#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "engine/core/Input.h"
#include "engine/render/Letterbox.h"

namespace engine {

class World;

// What the platform tells the window's loop besides the player's input.
struct PlatformSignals {
    bool quit = false;
    bool audioOutputLost = false;  // the sound device went away (headphones pulled)
};

// Turns SDL events into the engine's input, in the order they came: mouse and touch become
// pointer events in canvas coordinates (through the window's letterbox), the wheel turns, the
// keys the game answers (Escape and the system back key press back), typed text goes to the
// text input; the app's going to the background and coming back go to the world's life cycle.
class SdlInput {
  public:
    // `windowBox` maps window coordinates (the ones mouse events carry) to the canvas.
    void handle(const SDL_Event& event, const Letterbox& windowBox, Vec2 windowSize, World& world,
                PlatformSignals& signals);

    // The engine's key for an SDL key, if the game answers it.
    static std::optional<Key> keyOf(SDL_Keycode key);

  private:
    void handleWindow(const SDL_WindowEvent& event, World& world, PlatformSignals& signals);
    void handleFinger(const SDL_TouchFingerEvent& event, const Letterbox& windowBox,
                      Vec2 windowSize, Input& input);
    int pointerOf(SDL_FingerID finger, bool release);

    Vec2 mouse_;  // where the mouse was last seen, in canvas coordinates
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
