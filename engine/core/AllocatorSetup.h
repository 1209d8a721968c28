#pragma once

namespace engine {

// Sets the C allocator up for the game's large, short-lived buffers: a decoded full-screen
// picture is about 11 MB and is freed when the picture cache drops it. Left to itself, the
// allocator raises the size it serves from fresh pages after the first such buffer is freed,
// so later ones come from its heap, whose freed space it keeps and reuses unevenly: over
// thousands of screen changes the resident set then swings by 10 MB, on the same screen. With the
// size fixed, every buffer of 128 KB or more gets pages of its own that go back to the system when
// it is freed. Call it once, first thing in main() (and in every benchmark that stands for the
// program). False when the allocator takes no such setting (it then keeps its own ways).
bool setUpAllocator();

}  // namespace engine
