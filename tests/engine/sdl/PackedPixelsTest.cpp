/*
 * Checks the packed picture format by round trips through real files: SDL surfaces are written,
 * read back and compared row by row, along with their size and the flag for full opacity. The
 * fixture supplies a small known picture and a temp folder, and its helpers turn pictures or raw
 * bytes into files there. A separate test compares packed pictures from the generated folder with
 * the SVGs they were drawn from. The damage test edits good bytes or builds heads by hand, then
 * expects both the unpacker and the picture decoder to report a problem.
 */
#include "engine/sdl/PackedPixels.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/PackedPixelsHead.h"
#include "engine/resources/PictureSize.h"
#include "engine/sdl/PictureFile.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/engine/sdl/SurfaceRows.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, which matters because the damage test cuts and splices
// the result at byte offsets.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PackedPixels : public ::testing::Test {
  protected:
    // A 5x3 picture of distinct pixels; `alpha` for every one of them.
    static SDL_Surface* stripes(Uint32 alpha) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < s->h; ++y) {
            // x stays below 7, so x + 7 * y + 1 differs for each pixel and runs from 1 to 19. The
            // largest colour, 0x10203 * 19 = 0x132639, still leaves the alpha byte alone.
            for (int x = 0; x < s->w; ++x)
                pixelAt(s, x, y) = (alpha << 24) | static_cast<Uint32>(0x10203 * (x + 7 * y + 1));
        }
        // The caller owns the surface and has to free it.
        return s;
    }

    // A failed write is reported with EXPECT, since a fatal assertion cannot stand in a function
    // that returns a value. A second call with the same name replaces the earlier file.
    fs::path packed(const SDL_Surface* picture, const std::string& name = "p.pixels") {
        const fs::path file = folder_ / name;
        std::string problem;
        EXPECT_TRUE(writePackedPixels(file, picture, problem)) << problem;
        return file;
    }

    fs::path write(const std::string& bytes, const std::string& name = "bad.pixels") {
        const fs::path file = folder_ / name;
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    test::TempFolder folder_;
};

TEST_F(PackedPixels, GiveBackEveryPixelAndWhetherAllAreOpaque) {
    for (Uint32 alpha : {0xFFu, 0x80u}) {
        SDL_Surface* picture = stripes(alpha);
        const fs::path file = packed(picture);
        DecodedPicture back = readPictureFile(file);
        ASSERT_TRUE(back.picture.pixels) << back.problem;
        EXPECT_TRUE(sameRows(back.picture.pixels, picture));
        EXPECT_EQ(back.picture.pixels->format->format,
                  static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        // Alpha 0x80 on the whole picture must leave the flag off, and 0xFF must turn it on.
        EXPECT_EQ(back.opaque, alpha == 0xFF);
        std::string problem;
        EXPECT_EQ(readPictureSize(file, problem), (Vec2{5, 3})) << problem;
        freePicture(back.picture);
        SDL_FreeSurface(picture);
    }
}

// A picture that looks at part of a larger one has a pitch wider than its rows.
TEST_F(PackedPixels, PackOnlyThePixelsOfEachRow) {
    SDL_Surface* wide = stripes(0xFF);
    // This view borrows the memory of the wide picture: its rows hold 2 * 4 = 8 bytes but start a
    // whole five-pixel row apart. It is freed first, while that memory still exists.
    SDL_Surface* left = SDL_CreateRGBSurfaceWithFormatFrom(wide->pixels, 2, 3, 32, wide->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    DecodedPicture back = readPictureFile(packed(left));
    ASSERT_TRUE(back.picture.pixels) << back.problem;
    EXPECT_TRUE(sameRows(back.picture.pixels, left));
    freePicture(back.picture);
    SDL_FreeSurface(left);
    SDL_FreeSurface(wide);
}

// The build draws every SVG and packs it; the game then unpacks that copy instead, so both
// must give the very same pixels.
TEST(PicturesTheBuildDrew, HoldTheSvgsPixels) {
    const fs::path content = fs::path(CASEBOOK_CONTENT_DIR) / "art";
    const fs::path drawn = fs::path(CASEBOOK_GENERATED_DIR) / "art";
    for (const char* picture :
         {"Background/level_bg", "Stage/curtain_down", "UI/panel_card", "UI/badge"}) {
        ArgbPicture fromSvg =
            argbPicture(IMG_Load((content / (std::string(picture) + ".svg")).c_str()));
        DecodedPicture fromBuild = readPictureFile(drawn / (std::string(picture) + ".pixels"));
        ASSERT_TRUE(fromSvg.pixels && fromBuild.picture.pixels)
            << picture << ": " << fromBuild.problem;
        EXPECT_TRUE(sameRows(fromSvg.pixels, fromBuild.picture.pixels)) << picture;
        // The flag in the packed copy must agree with a fresh scan of the SVG's pixels.
        EXPECT_EQ(fromBuild.opaque, everyPixelOpaque(fromSvg.pixels)) << picture;
        freePicture(fromSvg);
        freePicture(fromBuild.picture);
    }
}

// Puts the lowest byte first whatever the machine's own order: 100000, which is 0x186A0, becomes
// A0 86 01 00.
std::string littleEndian(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFFu);
    return out;
}

// Eight bytes of mark and three four-byte numbers make 20 bytes. Nothing is checked here, so a
// case can claim a size or flags that its pixels do not bear out.
std::string headOf(std::uint32_t w, std::uint32_t h, std::uint32_t flags) {
    return "CBPIXEL1" + littleEndian(w) + littleEndian(h) + littleEndian(flags);
}

// Every way a packed file can be damaged is refused with a reason, before any pixel is
// trusted, and the picture decoder of the content check reports it.
TEST_F(PackedPixels, RefuseWhatIsNotAWholePicture) {
    SDL_Surface* picture = stripes(0xFF);
    const std::string good = contentOf(packed(picture));
    SDL_FreeSurface(picture);
    const std::string frame = good.substr(PackedPixelsHead::kBytes);
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    // The good picture has 5 * 3 * 4 = 60 bytes of pixels, so a 5x4 head, which calls for 80, and
    // a 4x3 head, which calls for 48, both contradict it.
    const std::vector<Case> cases = {
        {"empty", "", "CBPIXEL1"},
        {"another format", "\x89PNG\r\n\x1a\n" + good.substr(8), "CBPIXEL1"},
        {"the head cut off", good.substr(0, 12), "CBPIXEL1"},
        {"no pixels", good.substr(0, PackedPixelsHead::kBytes), "not the 5x3"},
        {"zero width", headOf(0, 3, 1) + frame, "each side"},
        {"a side too long to allocate", headOf(5, 100000, 1) + frame, "each side"},
        {"unknown flags", headOf(5, 3, 6) + frame, "unknown flags"},
        {"a head larger than its pixels", headOf(5, 4, 1) + frame, "not the 5x4"},
        {"a head smaller than its pixels", headOf(4, 3, 1) + frame, "not the 4x3"},
        {"the pixels cut off", good.substr(0, good.size() - 3), "damaged"},
        {"bytes after the pixels", good + "more", "damaged"},
    };
    const SdlPictureDecoder decoder;
    for (const Case& c : cases) {
        const DecodedPicture unpacked = unpackPixels(c.bytes);
        EXPECT_FALSE(unpacked.picture.pixels) << c.what;
        EXPECT_NE(unpacked.problem.find(c.says), std::string::npos)
            << c.what << ": " << unpacked.problem;
        // The same bytes now go through a file, so the decoder has to find the problem on its own
        // path.
        EXPECT_NE(decoder.problemDecoding(write(c.bytes)), "") << c.what;
    }
    // A missing file must be reported as a failure to read, not as a bad format.
    EXPECT_NE(readPackedPixels(folder_ / "absent.pixels").problem.find("cannot read"),
              std::string::npos);
}

TEST_F(PackedPixels, AreWrittenOnlyFromArgbPictures) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    std::string problem;
    EXPECT_FALSE(writePackedPixels(folder_ / "rgb.pixels", rgb, problem));
    EXPECT_NE(problem.find("ARGB8888"), std::string::npos);
    SDL_FreeSurface(rgb);
    SDL_Surface* argb = stripes(0xFF);
    // Emptied so that the next search cannot match text left by the first failure.
    problem.clear();
    EXPECT_FALSE(writePackedPixels(folder_.path() / "no/such/folder/p.pixels", argb, problem));
    EXPECT_NE(problem.find("cannot write"), std::string::npos);
    SDL_FreeSurface(argb);
}

}  // namespace
}  // namespace engine
