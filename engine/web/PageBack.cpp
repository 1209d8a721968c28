#include <SDL.h>
#include <emscripten.h>

// The page calls this when the phone's back gesture or button is used
// (tools/web/page/pre.js): the game gets it as the back key a phone's SDL sends.
extern "C" EMSCRIPTEN_KEEPALIVE void casebook_press_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
}
