#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One voice of a sound: a wave whose pitch glides from `fromHz` to `toHz`, shaped by a
// linear attack and an exponential decay, optionally filtered.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0;      // seconds from the start of the clip
    float length = 0.1f;  // seconds the layer sounds
    float fromHz = 440;
    float toHz = 440;
    float volume = 0.5f;
    float attack = 0.005f;
    float decay = 0.1f;      // time for the level to fall to about a third
    float lowpassHz = 0;     // 0: no filter
    float highpassHz = 0;    // 0: no filter
    float vibratoHz = 0;     // pitch wobble, for bubbles
    float vibratoDepth = 0;  // fraction of the pitch
};

struct Recipe {
    std::string name;
    int sampleRate = 44100;
    float gain = 0.9f;  // peak level after normalising
    std::vector<Layer> layers;
};

// Reads a recipe file; problems are "file:line: message" lines in `errors`.
bool loadRecipe(const std::string& path, Recipe& out, std::vector<std::string>& errors);
// The same for a recipe's text; `name` stands for the file in the messages.
bool parseRecipe(std::string_view text, const std::string& name, Recipe& out,
                 std::vector<std::string>& errors);

}  // namespace synth
