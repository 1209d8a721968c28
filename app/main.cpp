#include <cstdio>

#include "engine/core/Log.h"

// Until the front end gives the game a window, the program makes a headless smoke run.
int main() {
    engine::Log::info("casebook " CASEBOOK_VERSION ": headless smoke run (no window yet)");
    std::puts("casebook " CASEBOOK_VERSION " started headless; the window arrives with the front end.");
    return 0;
}
