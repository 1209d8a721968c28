#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <vector>

#include "engine/sdl/FfmpegLibrary.h"

namespace engine {
namespace {

// The shared libraries a program names itself (its DT_NEEDED entries): what the loader
// opens and relocates before main, with all they need in turn.
std::vector<std::string> librariesNamedByThisProgram() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            auto& found = *static_cast<std::vector<std::string>*>(out);
            const ElfW(Dyn)* dynamic = nullptr;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
                    dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr +
                                                                 info->dlpi_phdr[i].p_vaddr);
            }
            const char* strings = nullptr;
            for (const ElfW(Dyn)* d = dynamic; d && d->d_tag != DT_NULL; ++d) {
                if (d->d_tag == DT_STRTAB)
                    strings = reinterpret_cast<const char*>(d->d_un.d_ptr);
            }
            for (const ElfW(Dyn)* d = dynamic; strings && d->d_tag != DT_NULL; ++d) {
                if (d->d_tag == DT_NEEDED)
                    found.emplace_back(strings + d->d_un.d_val);
            }
            return 1;  // the first entry is the program itself
        },
        &names);
    return names;
}

// The programs link the same modules as this test: none of them pays for loading the video
// libraries at start; they are opened when a clip is.
TEST(VideoLibraries, AreNotLoadedAtStartButWhenAClipIsFirstOpened) {
    const std::vector<std::string> needed = librariesNamedByThisProgram();
    ASSERT_FALSE(needed.empty());
    for (const std::string& library : needed) {
        for (const char* video : {"libavformat", "libavcodec", "libavutil", "libswscale"})
            EXPECT_EQ(library.rfind(video, 0), std::string::npos) << library;
    }
    std::string error;
    const FfmpegLibrary* ffmpeg = FfmpegLibrary::get(error);
    ASSERT_TRUE(ffmpeg) << error;
    EXPECT_TRUE(ffmpeg->avformat_open_input && ffmpeg->sws_scale);
}

}  // namespace
}  // namespace engine
