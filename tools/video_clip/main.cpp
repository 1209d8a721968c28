// casebook_clip OUT_DIR RECIPE...: renders each clip recipe (content/video/NAME.yaml) to
// OUT_DIR/NAME.mp4. The build runs it, so no video binary lives in the repository.
#include <cstdio>
#include <filesystem>

#include "engine/sdl/FfmpegClipWriter.h"
#include "tools/video_clip/ClipPainter.h"

namespace {

// Makes one video from one recipe. A recipe with any error is reported in full and no video is
// started.
bool render(const std::filesystem::path& recipeFile, const std::filesystem::path& outDir) {
    clips::ClipRecipe recipe;
    std::vector<std::string> errors;
    if (!clips::loadClipRecipe(recipeFile.string(), recipe, errors)) {
        for (const auto& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        return false;
    }
    // intro.yaml becomes intro.mp4; recipes with the same name in different folders would share
    // one target.
    const auto target = outDir / (recipeFile.stem().string() + ".mp4");
    std::string error;
    // The writer asks for frames by index, and the index over fps is the time: frame 36 at 24 fps
    // is 1.5 seconds.
    const bool written = engine::writeClip(
        target, recipe.width, recipe.height, recipe.fps, recipe.frameCount(),
        [&recipe](int index, std::vector<std::uint8_t>& rgba) {
            clips::paintFrame(recipe, static_cast<float>(index) / static_cast<float>(recipe.fps),
                              rgba);
        },
        error);
    if (!written)
        std::fprintf(stderr, "%s: %s\n", target.string().c_str(), error.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: casebook_clip OUT_DIR RECIPE.yaml...\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int failures = 0;
    // A failed recipe does not stop the others; one failure is enough to make the exit code 1,
    // while wrong usage gives 2.
    for (int i = 2; i < argc; ++i)
        failures += render(argv[i], outDir) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}
