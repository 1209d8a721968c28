// casebook_picture_raster OUT.png IN.svg: draws the SVG picture with the same reader the game
// uses and writes the pixels as a PNG, so a large picture costs the game a PNG decode instead
// of a rasterisation. The PNG is written beside OUT under a temporary name and renamed over it,
// so an interrupted build never leaves half a picture that looks newer than its SVG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: casebook_picture_raster OUT.png IN.svg\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path in = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    SDL_Surface* picture = IMG_Load(in.string().c_str());
    if (!picture) {
        std::fprintf(stderr, "%s: cannot be read: %s\n", in.string().c_str(), IMG_GetError());
        return 1;
    }
    std::filesystem::path partial = out;
    partial += ".partial";
    const bool saved = IMG_SavePNG(picture, partial.string().c_str()) == 0;
    SDL_FreeSurface(picture);
    if (!saved) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", partial.string().c_str(),
                     IMG_GetError());
        std::filesystem::remove(partial, ec);
        return 1;
    }
    std::filesystem::rename(partial, out, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", out.string().c_str(),
                     ec.message().c_str());
        std::filesystem::remove(partial, ec);
        return 1;
    }
    return 0;
}
