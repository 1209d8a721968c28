#include "engine/sdl/SdlInput.h"

#include <set>

#include "engine/core/World.h"

namespace engine {
namespace {

Vec2 windowPoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

std::optional<Key> SdlInput::keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

void SdlInput::handle(const SDL_Event& event, const Letterbox& windowBox, Vec2 windowSize,
                      World& world, PlatformSignals& signals) {
    Input& input = world.input();
    switch (event.type) {
        case SDL_QUIT:
            signals.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            world.enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            world.enterForeground();
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window, world, signals);
            break;
        case SDL_AUDIODEVICEREMOVED:
            signals.audioOutputLost = signals.audioOutputLost || event.adevice.iscapture == 0;
            break;
        case SDL_KEYDOWN:
            // A held key does not repeat: one press, one step.
            if (!event.key.repeat) {
                if (const std::optional<Key> key = keyOf(event.key.keysym.sym))
                    input.pressKey(*key);
            }
            break;
        case SDL_TEXTINPUT:
            input.queueText(event.text.text);
            break;
        // Touches arrive as finger events; SDL's imitation mouse events for them are dropped.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                mouse_ = windowBox.toCanvas(windowPoint(event.button.x, event.button.y));
                input.queuePointer(PointerEvent{event.type == SDL_MOUSEBUTTONDOWN
                                                    ? PointerEvent::Type::Down
                                                    : PointerEvent::Type::Up,
                                                mouse_, PointerEvent::kMouse});
            }
            break;
        // Moves without a button down are the hover.
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                mouse_ = windowBox.toCanvas(windowPoint(event.motion.x, event.motion.y));
                input.queuePointer(
                    PointerEvent{PointerEvent::Type::Move, mouse_, PointerEvent::kMouse});
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID && event.wheel.y != 0) {
                const float steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                        ? -static_cast<float>(event.wheel.y)
                                        : static_cast<float>(event.wheel.y);
                input.queueWheel(WheelEvent{mouse_, steps});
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

// A window out of sight or out of focus holds the game; in sight and in focus again, it goes on.
void SdlInput::handleWindow(const SDL_WindowEvent& event, World& world, PlatformSignals& signals) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            world.enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            world.enterForeground();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            world.input().queuePointer(
                PointerEvent{PointerEvent::Type::Leave, mouse_, PointerEvent::kMouse});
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
        pointer = PointerEvent::kMouse + 1;
        while (taken.count(pointer) > 0)
            ++pointer;
        fingers_[finger] = pointer;
    }
    if (release)
        fingers_.erase(finger);
    return pointer;
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& event, const Letterbox& windowBox,
                            Vec2 windowSize, Input& input) {
    const bool known = fingers_.count(event.fingerId) > 0;
    if (event.type != SDL_FINGERDOWN && !known)
        return;
    const PointerEvent::Type type = event.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                    : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                                 : PointerEvent::Type::Move;
    const int pointer = pointerOf(event.fingerId, type == PointerEvent::Type::Up);
    const Vec2 at = windowBox.toCanvas({event.x * windowSize.x, event.y * windowSize.y});
    input.queuePointer(PointerEvent{type, at, pointer});
}

}  // namespace engine
