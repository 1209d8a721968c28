#include "engine/core/AllocatorSetup.h"

#include <cstdlib>  // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {

// The size the allocator starts with, kept: pictures of about 180x180 and larger. The many
// small allocations of a frame stay in the heap; at 256 KB the buffers between the two sizes
// still left up to 10 MB of freed space in it.
constexpr int kOwnPagesFromBytes = 128 * 1024;
// Freed space at the top of the heap beyond this goes back to the system. Set too: the
// allocator may have raised it with the other size before this call, and once the other is
// fixed it no longer moves on its own.
constexpr int kGiveBackAboveBytes = 2 * kOwnPagesFromBytes;

}  // namespace

bool setUpAllocator() {
#if defined(__GLIBC__)
    const bool ownPages = mallopt(M_MMAP_THRESHOLD, kOwnPagesFromBytes) == 1;
    const bool giveBack = mallopt(M_TRIM_THRESHOLD, kGiveBackAboveBytes) == 1;
    return ownPages && giveBack;
#else
    return false;
#endif
}

}  // namespace engine
