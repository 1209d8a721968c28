// The floor the game's start is measured against: the smallest SDL program that shows one
// full-screen picture. It reads PICTURE, shows it once in a window of WIDTHxHEIGHT (or, with
// --headless, draws it with the software renderer into a surface in memory), prints
// "presented" to standard output as soon as the picture is presented, and ends.
//   floor_show_picture PICTURE WIDTH HEIGHT [--software | --headless]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PICTURE WIDTH HEIGHT [--software | --headless]\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const bool headless = argc > 4 && std::strcmp(argv[4], "--headless") == 0;
    const bool software = argc > 4 && std::strcmp(argv[4], "--software") == 0;
    if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = nullptr;
    SDL_Surface* memory = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        memory = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = memory ? SDL_CreateSoftwareRenderer(memory) : nullptr;
    } else {
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, 0);
        renderer =
            window ? SDL_CreateRenderer(window, -1,
                                        software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
                   : nullptr;
    }
    SDL_Surface* picture = renderer ? IMG_Load(argv[1]) : nullptr;
    SDL_Texture* texture = picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    SDL_FreeSurface(picture);
    if (!texture) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::puts("presented");
    std::fflush(stdout);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(memory);
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
