// Feeds arbitrary bytes to the clip recipe reader. A recipe it accepts must paint: every frame
// opaque, at its start, middle and end, and a frame count of at least one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/video_clip/ClipPainter.h"

namespace {

// Painting costs a pass per shape over every pixel; a thumbnail runs the same drawing code
// as the full picture, thousands of times faster.
constexpr int kThumbnailSide = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    clips::ClipRecipe recipe;
    std::vector<std::string> errors;
    const bool accepted = clips::parseClipRecipe(text, "fuzz.yaml", recipe, errors);
    if (accepted != errors.empty())
        __builtin_trap();  // a refusal always says why, an acceptance never complains
    if (!accepted)
        return 0;
    if (recipe.frameCount() < 1)
        __builtin_trap();
    recipe.width = std::min(recipe.width, kThumbnailSide);
    recipe.height = std::min(recipe.height, kThumbnailSide);
    std::vector<std::uint8_t> rgba;
    for (float at : {0.0f, recipe.seconds * 0.5f, recipe.seconds}) {
        clips::paintFrame(recipe, at, rgba);
        if (rgba.size() != static_cast<std::size_t>(recipe.width * recipe.height) * 4)
            __builtin_trap();
        for (std::size_t i = 3; i < rgba.size(); i += 4) {
            if (rgba[i] != 255)
                __builtin_trap();
        }
    }
    return 0;
}
