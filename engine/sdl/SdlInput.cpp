/*
 * Turns SDL events into the engine's input: pointer events in canvas coordinates, typed text, the
 * back key, and quit, pause and resume signals. handle() sorts events by type and passes window
 * and finger events to their own methods. Mouse and fingers share one numbering, 0 for the mouse
 * and 1 upwards for fingers. The object remembers between calls whether the left button is down
 * and which number each finger holds, so events must arrive in order.
 */
#include "engine/sdl/SdlInput.h"

#include <set>

namespace engine {
namespace {

constexpr int kMousePointer = 0;

Vec2 windowPoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

void SdlInput::handle(const SDL_Event& event, const Letterbox& windowBox, Vec2 windowSize,
                      Input& input, PlatformSignals& signals) {
    switch (event.type) {
        case SDL_QUIT:
            signals.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            signals.pause = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            signals.resume = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window, signals);
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding Escape or the Android back key goes back once.
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                input.pressBack();
            }
            break;
        case SDL_TEXTINPUT:
            input.queueText(event.text.text);
            break;
        // Touches arrive as finger events; SDL's imitation mouse events for them are dropped.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                // Remembered for the motion case below: the mouse reports moves only while its
                // left button is held, as a finger does while it touches.
                mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
                input.queuePointer(
                    PointerEvent{mouseDown_ ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                                 windowBox.toCanvas(windowPoint(event.button.x, event.button.y)),
                                 kMousePointer});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                input.queuePointer(
                    PointerEvent{PointerEvent::Type::Move,
                                 windowBox.toCanvas(windowPoint(event.motion.x, event.motion.y)),
                                 kMousePointer});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            handleFinger(event.tfinger, windowBox, windowSize, input);
            break;
        default:
            break;
    }
}

// Each signal clears its opposite, so the last window event of a batch decides: focus lost and
// regained before the signals are read leaves only resume set.
void SdlInput::handleWindow(const SDL_WindowEvent& event, PlatformSignals& signals) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            signals.pause = true;
            signals.resume = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            signals.resume = true;
            signals.pause = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            signals.quit = true;
            break;
        default:
            break;
    }
}

// Fingers get pointer numbers from 1 up, reused once lifted.
int SdlInput::pointerOf(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    int pointer = 0;
    if (it != fingers_.end()) {
        pointer = it->second;
    } else {
        std::set<int> taken;
        for (const auto& [id, used] : fingers_)
            taken.insert(used);
        // Takes the lowest free number: with 1 and 3 in use, a new finger gets 2. The search
        // starts at 1 because 0 is the mouse.
        pointer = 1;
        while (taken.count(pointer) > 0)
            ++pointer;
        fingers_[finger] = pointer;
    }
    // The number is read before the finger is forgotten, so the Up event still carries the one its
    // Down had.
    if (release)
        fingers_.erase(finger);
    return pointer;
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& event, const Letterbox& windowBox,
                            Vec2 windowSize, Input& input) {
    // A move from a finger that never went down is dropped; pointerOf() would otherwise give it a
    // number and keep it until a lift.
    const bool known = fingers_.count(event.fingerId) > 0;
    if (event.type == SDL_FINGERMOTION && !known)
        return;
    const PointerEvent::Type type = event.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                    : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                                 : PointerEvent::Type::Move;
    const int pointer = pointerOf(event.fingerId, type == PointerEvent::Type::Up);
    // SDL gives finger positions as fractions of the window, unlike the mouse's window units. In a
    // 1280 x 720 window (0.5, 0.25) becomes (640, 180), which the letterbox then maps to the
    // canvas.
    const Vec2 at = windowBox.toCanvas({event.x * windowSize.x, event.y * windowSize.y});
    input.queuePointer(PointerEvent{type, at, pointer});
}

}  // namespace engine
