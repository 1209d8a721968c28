/*
 * Exercises the sound tool from recipe text to WAV bytes: shipped recipes are loaded and rendered,
 * a layer built in code is rendered twice and encoded, and faulty recipes are checked for their
 * messages. Recipes reach the loader either as files written to a temporary folder or directly as
 * text. The complaint checks rely on the "file:line: message" form that the reader gives its
 * errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tools/audio_synth/Synth.h"

namespace synth {
namespace {

namespace fs = std::filesystem;

fs::path writeRecipe(const std::string& name, const std::string& text) {
    const fs::path dir = fs::temp_directory_path() / "casebook_synth_test";
    fs::create_directories(dir);
    const fs::path file = dir / (name + ".yaml");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is handed to the loader.
    std::ofstream(file) << text;
    return file;
}

TEST(AudioRecipes, EveryShippedRecipeLoadsAndRendersAnAudibleClip) {
    int count = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(CASEBOOK_CONTENT_DIR) / "audio" / "Audio")) {
        if (entry.path().extension() != ".yaml")
            continue;
        ++count;
        Recipe recipe;
        std::vector<std::string> errors;
        ASSERT_TRUE(loadRecipe(entry.path().string(), recipe, errors)) << entry.path() << errors[0];
        const std::vector<float> samples = render(recipe);
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::fabs(s));
        // Rendering scales the loudest sample to the gain, so a silent clip, whose peak stays 0,
        // fails here.
        EXPECT_NEAR(peak, recipe.gain, 1e-3) << entry.path();
        EXPECT_GT(samples.size(), 1000u) << entry.path();
    }
    // Must change whenever a recipe is added to or removed from the folder.
    EXPECT_EQ(count, 27);
}

TEST(AudioRecipes, RenderingIsRepeatableAndTheWavHeaderDescribesTheSamples) {
    Recipe recipe;
    recipe.layers.push_back(Layer{Wave::Noise, 0, 0.1f});
    const auto a = render(recipe), b = render(recipe);
    EXPECT_EQ(a, b);
    const auto wav = encodeWav(a, recipe.sampleRate);
    // 0.1 s at 44100 Hz gives 4410 samples plus one spare, so 44 + 4411 * 2 = 8866 bytes.
    ASSERT_EQ(wav.size(), 44 + a.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // The rate sits at bytes 24 to 27, lowest byte first.
    const std::uint32_t rate = wav[24] | (wav[25] << 8) | (wav[26] << 16) | (wav[27] << 24);
    EXPECT_EQ(rate, 44100u);
}

TEST(AudioRecipes, BadRecipesSayFileAndLine) {
    struct Case {
        const char* text;
        const char* complaint;
    };
    // Range errors on length and start carry the line where the layer begins, while unknown fields
    // carry the line of their own key.
    const Case cases[] = {
        {"layers:\n  - wave: organ\n    length: 0.1\n", ":2: wave must be"},
        {"layers:\n  - wave: sine\n    length: 0\n", ":2: length must be"},
        {"layers:\n  - wave: sine\n    hz: [440, -1]\n", ":3: pitch must be above 0"},
        {"layers:\n  - wave: sine\n    pitch: 3\n", ":3: unknown layer field 'pitch'"},
        {"layers:\n  - wave: sine\n    start: -1\n", ":2: start must be from 0 to 10 s"},
        {"layers:\n  - wave: sine\n    start: 100000\n", ":2: start must be from 0 to 10 s"},
        {"gain: 1\n", ":1: a recipe is a mapping"},
        {"layers: [\n", ":2:"},
    };
    for (const Case& c : cases) {
        Recipe recipe;
        std::vector<std::string> errors;
        EXPECT_FALSE(loadRecipe(writeRecipe("bad", c.text).string(), recipe, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].find(c.complaint), std::string::npos) << errors[0];
    }
}

TEST(AudioRecipes, ARecipeGivenAsTextIsNamedInItsMessages) {
    Recipe recipe;
    std::vector<std::string> errors;
    EXPECT_TRUE(
        parseRecipe("layers:\n  - {wave: saw, length: 0.2}\n", "given.yaml", recipe, errors));
    ASSERT_EQ(recipe.layers.size(), 1u);
    EXPECT_EQ(recipe.layers[0].wave, Wave::Saw);
    EXPECT_FALSE(parseRecipe("layers: [\n", "given.yaml", recipe, errors));
    // Exactly one message also shows that the successful parse before it added none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("given.yaml:2: ", 0), 0u) << errors[0];
}

}  // namespace
}  // namespace synth
