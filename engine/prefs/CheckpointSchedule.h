#pragma once

namespace engine {

// When the checkpoint worker touches the log, decided from the log's state alone.
//
// Whatever the worker does costs fsyncs, and a setter that commits while one runs can be
// held up in the file system behind it. So the worker copies and starts the log over in the
// game's quiet moments; a game that keeps writing gets a copy only every
// kPagesBetweenBusyCopies pages, and short copies back to back over the last kRunUpPages
// before the bound, so that the game's connection, which starts the log over itself from
// kMaxPages - kHandoverPages on, finds almost nothing left to copy.
namespace checkpoint {

inline constexpr int kPagesBeforeStartOver = 256;     // 1 MiB of 4 KiB pages
inline constexpr int kPagesBetweenBusyCopies = 1024;  // 4 MiB
inline constexpr int kRunUpPages = 512;
inline constexpr int kRunUpStep = 16;
inline constexpr int kHandoverPages = 64;
inline constexpr int kMaxPages = 8192;  // 32 MiB

struct LogState {
    int pages = 0;                // the log's length in frames after the game's last commit
    int pagesCopied = 0;          // how many of them the worker has copied into the main file
    bool quiet = false;           // the game has committed nothing for the quiet time
    bool gameTakesBound = false;  // the game's connection starts the log over itself
};

enum class WorkerStep { Wait, Copy, CopyAndStartOver };

WorkerStep nextWorkerStep(const LogState& log);

// From this length on the game's connection starts the log over after its commit.
constexpr bool gameStartsOver(int pages) {
    return pages >= kMaxPages - kHandoverPages;
}

}  // namespace checkpoint
}  // namespace engine
