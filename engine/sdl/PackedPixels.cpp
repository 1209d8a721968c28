/*
 * Converts between ARGB8888 surfaces and a packed form, a head followed by one zstd frame of the
 * pixel rows without padding. Packing joins the rows, writes the head and compresses behind it;
 * unpacking checks the head and the frame's stated size before it makes a surface and decompresses
 * straight into it. Failures come back as a text in `problem`, with no picture.
 */
#include "engine/sdl/PackedPixels.h"

#include <zstd.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/WholeFiles.h"
#include "engine/resources/PackedPixelsHead.h"
#include "engine/sdl/ArgbSurface.h"

namespace engine {
namespace {

// Fast to pack at build time and more than small enough: flat art shrinks a hundredfold.
constexpr int kPackingLevel = 3;

// Failure is told by `problem`, not by the empty result, because an empty file also reads as no
// bytes.
std::string fileBytes(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot open " + file.string();
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The rows of `argb` one after the other, whatever its pitch.
std::vector<char> rowsOf(const SDL_Surface* argb) {
    // Four bytes a pixel without padding: a 200x100 picture gives rows of 800 bytes and 80000 in
    // all.
    const std::size_t row = static_cast<std::size_t>(argb->w) * 4;
    std::vector<char> rows(row * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(
            rows.data() + row * static_cast<std::size_t>(y),
            static_cast<const char*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
            row);
    return rows;
}

}  // namespace

DecodedPicture unpackPixels(std::string_view bytes) {
    DecodedPicture unpacked;
    const std::optional<PackedPixelsHead> head = readPackedPixelsHead(bytes, unpacked.problem);
    if (!head)
        return unpacked;
    // substr throws when it starts past the end, so this relies on the head having been accepted
    // first.
    const std::string_view frame = bytes.substr(PackedPixelsHead::kBytes);
    const std::size_t wanted = head->pixelBytes();
    // zstd reports an unreadable frame or an unstated size as one of the two largest 64-bit
    // values, so those are refused here as well, before any surface is made.
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != wanted) {
        unpacked.problem = "packed picture whose pixels are not the " +
                           std::to_string(head->width) + "x" + std::to_string(head->height) +
                           " its head gives";
        return unpacked;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, head->width, head->height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The frame is unpacked in one run over the whole surface, so its rows must touch: any padding
    // would shift every row after the first. SDL_FreeSurface accepts the null of a failed
    // creation.
    if (!surface || static_cast<std::size_t>(surface->pitch) != std::size_t(head->width) * 4) {
        unpacked.problem = std::string("no surface for the packed picture: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return unpacked;
    }
    // Trailing bytes after the frame are read as a second frame and refused.
    const std::size_t got = ZSTD_decompress(surface->pixels, wanted, frame.data(), frame.size());
    // The capacity given is exactly `wanted`, so a longer result is an error from zstd and a
    // shorter one is caught by the comparison. Either way the partly filled surface is freed.
    if (ZSTD_isError(got) || got != wanted) {
        unpacked.problem = std::string("damaged packed picture: ") +
                           (ZSTD_isError(got) ? ZSTD_getErrorName(got) : "too few pixels");
        SDL_FreeSurface(surface);
        return unpacked;
    }
    // From here the surface belongs to the returned picture.
    unpacked.picture.pixels = surface;
    unpacked.opaque = head->opaque;
    return unpacked;
}

DecodedPicture readPackedPixels(const std::filesystem::path& file) {
    std::string problem;
    const std::string bytes = fileBytes(file, problem);
    if (!problem.empty())
        return DecodedPicture{{}, false, problem, {}};
    return unpackPixels(bytes);
}

// Returns the head and frame in one string. The format is checked first because rowsOf() counts on
// four bytes a pixel.
std::optional<std::string> packPixels(const SDL_Surface* argb, std::string& problem) {
    if (argb->format->format != SDL_PIXELFORMAT_ARGB8888 || argb->w < 1 || argb->h < 1 ||
        argb->w > PackedPixelsHead::kMostSide || argb->h > PackedPixelsHead::kMostSide) {
        problem = "only an ARGB8888 picture of 1 to " +
                  std::to_string(PackedPixelsHead::kMostSide) + " pixels a side is packed";
        return std::nullopt;
    }
    const std::vector<char> rows = rowsOf(argb);
    // Opacity is worked out now and stored in the head, which spares unpackPixels() a look at
    // every pixel.
    std::string packed = packedPixelsHeadBytes({argb->w, argb->h, everyPixelOpaque(argb)});
    const std::size_t head = packed.size();
    // Room for the worst case, since data that does not compress comes out slightly larger than it
    // went in; the string is cut to the real length afterwards.
    packed.resize(head + ZSTD_compressBound(rows.size()));
    const std::size_t frame = ZSTD_compress(packed.data() + head, packed.size() - head, rows.data(),
                                            rows.size(), kPackingLevel);
    if (ZSTD_isError(frame)) {
        problem = std::string("cannot pack the pixels: ") + ZSTD_getErrorName(frame);
        return std::nullopt;
    }
    packed.resize(head + frame);
    return packed;
}

bool writePackedPixels(const std::filesystem::path& file, const SDL_Surface* argb,
                       std::string& problem) {
    const std::optional<std::string> packed = packPixels(argb, problem);
    if (!packed)
        return false;
    // Reached only with a complete packing, so a picture that cannot be packed leaves the file as
    // it was.
    return replaceWholeFile(file, *packed, problem);
}

}  // namespace engine
