/*
 * Encodes a surface to PNG by giving SDL_image a stream whose callbacks work on a byte vector
 * instead of a file. encodePng keeps a MemoryStream on its own stack and hangs it on an SDL_RWops
 * through data1, where the callbacks that need it find it with streamOf. Reads and writes start at
 * the shared position and move it on.
 */
#include "engine/sdl/PngBytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// An SDL stream that writes into a growing byte vector (held in data1), with a position the
// encoder may move.
struct MemoryStream {
    std::vector<std::byte>* bytes;
    std::size_t at = 0;
};

MemoryStream& streamOf(SDL_RWops* context) {
    return *static_cast<MemoryStream*>(context->hidden.unknown.data1);
}

Sint64 SDLCALL streamSize(SDL_RWops* context) {
    return static_cast<Sint64>(streamOf(context).bytes->size());
}

// A position past the end is accepted: reads there give 0, and the next write fills the gap with
// zero bytes. From position 10, RW_SEEK_CUR with -4 lands on 6.
Sint64 SDLCALL streamSeek(SDL_RWops* context, Sint64 offset, int whence) {
    MemoryStream& s = streamOf(context);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                : static_cast<Sint64>(s.bytes->size());
    if (base + offset < 0)
        return SDL_SetError("seek before the start of a PNG in memory");
    s.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(s.at);
}

size_t SDLCALL streamRead(SDL_RWops* context, void* ptr, size_t size, size_t count) {
    MemoryStream& s = streamOf(context);
    if (size == 0 || s.at >= s.bytes->size())
        return 0;
    // Whole items only: with 10 bytes left, size 4 and count 5, it copies 2 items and leaves 2
    // bytes unread.
    const std::size_t whole = std::min(count, (s.bytes->size() - s.at) / size);
    std::memcpy(ptr, s.bytes->data() + s.at, whole * size);
    s.at += whole * size;
    return whole;
}

size_t SDLCALL streamWrite(SDL_RWops* context, const void* ptr, size_t size, size_t count) {
    MemoryStream& s = streamOf(context);
    const std::size_t length = size * count;
    // Growing only when the write passes the end lets earlier bytes be overwritten without cutting
    // off later ones.
    if (s.bytes->size() < s.at + length)
        s.bytes->resize(s.at + length);
    std::memcpy(s.bytes->data() + s.at, ptr, length);
    s.at += length;
    return count;
}

// Frees the SDL_RWops alone; the vector belongs to encodePng's caller.
int SDLCALL streamClose(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

bool encodePng(const SDL_Surface& surface, std::vector<std::byte>& out, std::string& error) {
    out.clear();
    MemoryStream stream{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("no memory for the PNG: ") + SDL_GetError();
        return false;
    }
    rw->size = streamSize;
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    // SDL_image takes the surface as mutable, but saving only reads it.
    if (IMG_SavePNG_RW(const_cast<SDL_Surface*>(&surface), rw, 1) != 0) {
        error = std::string("the PNG could not be encoded: ") + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
