#include "engine/core/AllocatorSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

namespace engine {
namespace {

// A full-screen picture's pixels: 1125x2436, 4 bytes each.
constexpr std::size_t kPictureBytes = std::size_t{1125} * 2436 * 4;
constexpr double kKeptAtMostMb = 2;

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Allocated and filled, as a decoder fills the pixels of a picture.
void* filledPicture() {
    void* pixels = std::malloc(kPictureBytes);
    if (pixels)
        std::memset(pixels, 0x5a, kPictureBytes);
    return pixels;
}

struct FreedPicture {
    const char* name;
    bool madeOnAnotherThread;  // as a decode worker makes it, freed by the frame thread
};

void PrintTo(const FreedPicture& picture, std::ostream* out) {
    *out << picture.name;
}

class AllocatorSetup : public ::testing::TestWithParam<FreedPicture> {};

// The first large buffer freed is what used to move the allocator to serving the next ones
// from its heap, where their freed pages stayed resident.
TEST_P(AllocatorSetup, GivesBackAFreedPictureAfterAnEarlierOne) {
    if (!setUpAllocator())
        GTEST_SKIP() << "this allocator takes no such setting";
    void* earlier = filledPicture();
    ASSERT_NE(earlier, nullptr);
    std::free(earlier);

    const double before = residentMb();
    void* later = nullptr;
    if (GetParam().madeOnAnotherThread)
        std::thread([&later] { later = filledPicture(); }).join();
    else
        later = filledPicture();
    ASSERT_NE(later, nullptr);
    EXPECT_GT(residentMb(), before + kPictureBytes / 2 / 1048576.0) << "the pixels were filled";
    std::free(later);
    EXPECT_LE(residentMb(), before + kKeptAtMostMb);
}

INSTANTIATE_TEST_SUITE_P(Pictures, AllocatorSetup,
                         ::testing::Values(FreedPicture{"MadeAndFreedHere", false},
                                           FreedPicture{"MadeOnAWorker", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine
