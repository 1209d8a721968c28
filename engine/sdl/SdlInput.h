#pragma once

#include <SDL.h>

#include <map>

#include "engine/core/Input.h"
#include "engine/render/Letterbox.h"

namespace engine {

// What the platform tells the program besides the player's input.
struct PlatformSignals {
    bool quit = false;
    bool pause = false;   // focus lost, minimised, sent to the background
    bool resume = false;  // back in front
};

// Turns SDL events into the engine's input: mouse and touch become pointer events in canvas
// coordinates (through the window's letterbox), Escape and the system back key press back,
// typed text goes to the text input.
class SdlInput {
  public:
    // `windowBox` maps window coordinates (the ones mouse events carry) to the canvas.
    void handle(const SDL_Event& event, const Letterbox& windowBox, Vec2 windowSize, Input& input,
                PlatformSignals& signals);

  private:
    void handleWindow(const SDL_WindowEvent& event, PlatformSignals& signals);
    void handleFinger(const SDL_TouchFingerEvent& event, const Letterbox& windowBox,
                      Vec2 windowSize, Input& input);
    int pointerOf(SDL_FingerID finger, bool release);

    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
