#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/audio_synth/Recipe.h"

namespace synth {

// Renders a recipe to mono samples in -1..1, normalised to the recipe's gain.
std::vector<float> render(const Recipe& recipe);

// 16-bit mono PCM WAV.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace synth
