// casebook_picture_raster OUT.pixels IN.svg: draws the SVG picture with the same reader the
// game uses and packs its pixels (engine/sdl/PackedPixels), so a first sight of the picture
// costs the game an unpacking instead of a rasterisation. The file is written beside OUT under
// a temporary name and renamed over it, so an interrupted build never leaves half a picture
// that looks newer than its SVG. An OUT ending in .png gets the drawing as a PNG file instead
// (the web page's icon).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/sdl/ArgbSurface.h"
#include "engine/sdl/PackedPixels.h"

namespace {

bool fail(const std::filesystem::path& file, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", file.string().c_str(), why.c_str());
    return false;
}

bool packDrawing(const std::filesystem::path& out, const std::filesystem::path& in) {
    SDL_Surface* drawn = IMG_Load(in.string().c_str());
    if (!drawn)
        return fail(in, std::string("cannot be read: ") + IMG_GetError());
    engine::ArgbPicture picture = engine::argbPicture(drawn);
    if (!picture.pixels)
        return fail(in, std::string("cannot be converted: ") + SDL_GetError());
    std::string problem;
    const bool packed = engine::writePackedPixels(out, picture.pixels, problem);
    engine::freePicture(picture);
    return packed || fail(out, problem);
}

bool saveDrawingAsPng(const std::filesystem::path& out, const std::filesystem::path& in) {
    SDL_Surface* drawn = IMG_Load(in.string().c_str());
    if (!drawn)
        return fail(in, std::string("cannot be read: ") + IMG_GetError());
    const bool saved = IMG_SavePNG(drawn, out.string().c_str()) == 0;
    SDL_FreeSurface(drawn);
    return saved || fail(out, std::string("cannot be written: ") + IMG_GetError());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: casebook_picture_raster OUT.pixels|OUT.png IN.svg\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    if (out.extension() == ".png")
        return saveDrawingAsPng(out, argv[2]) ? 0 : 1;
    return packDrawing(out, argv[2]) ? 0 : 1;
}
