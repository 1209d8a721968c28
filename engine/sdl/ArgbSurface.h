#pragma once

#include <SDL.h>

namespace engine {

// A decoded picture in ARGB8888, the format of the canvas and of every texture the renderer
// blits. `storage`, when set, holds the pixels `pixels` looks at; both are freed together.
struct ArgbPicture {
    SDL_Surface* pixels = nullptr;
    SDL_Surface* storage = nullptr;
};

// Takes `decoded`. A picture from the SVG reader (ABGR8888) only needs red and blue swapped:
// that happens where it lies and it is looked at as ARGB8888, which spares a second copy of
// a picture as large as the screen. Other formats are converted by SDL. Null pixels when SDL
// cannot convert it.
ArgbPicture argbPicture(SDL_Surface* decoded);
void freePicture(ArgbPicture& picture);

// Whether no pixel of an ARGB8888 surface lets anything through.
bool everyPixelOpaque(const SDL_Surface* argb);

}  // namespace engine
