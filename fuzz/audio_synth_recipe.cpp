// Feeds arbitrary bytes to the sound recipe reader. A recipe it accepts must render: every
// sample finite and none louder than the recipe's gain, the level the tool normalises to.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/audio_synth/Synth.h"

namespace {

// Rendering costs a pass per layer over its samples; far longer sounds than the game's (under
// two seconds) only slow the fuzzer down without reaching other code.
constexpr float kMaxRenderedSeconds = 12;

float soundingSeconds(const synth::Recipe& recipe) {
    float total = 0;
    for (const synth::Layer& layer : recipe.layers)
        total += layer.length;
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    synth::Recipe recipe;
    std::vector<std::string> errors;
    const bool accepted = synth::parseRecipe(text, "fuzz.yaml", recipe, errors);
    if (accepted != errors.empty())
        __builtin_trap();  // a refusal always says why, an acceptance never complains
    if (!accepted || soundingSeconds(recipe) > kMaxRenderedSeconds)
        return 0;
    const std::vector<float> samples = synth::render(recipe);
    for (float s : samples) {
        if (!std::isfinite(s) || std::fabs(s) > std::fabs(recipe.gain) * 1.001f)
            __builtin_trap();
    }
    synth::encodeWav(samples, recipe.sampleRate);
    return 0;
}
