// casebook_synth OUT_DIR RECIPE...: renders each sound recipe (content/audio/NAME.yaml) to
// OUT_DIR/NAME.wav. The build runs it, so no audio binary lives in the repository.
#include <cstdio>
#include <filesystem>

#include "tools/audio_synth/Synth.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: casebook_synth OUT_DIR RECIPE.yaml...\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        synth::Recipe recipe;
        std::vector<std::string> errors;
        if (!synth::loadRecipe(argv[i], recipe, errors)) {
            for (const auto& e : errors)
                std::fprintf(stderr, "%s\n", e.c_str());
            ++failures;
            continue;
        }
        const auto wav = synth::encodeWav(synth::render(recipe), recipe.sampleRate);
        const auto target = outDir / (std::filesystem::path(argv[i]).stem().string() + ".wav");
        if (!synth::writeFile(target.string(), wav)) {
            std::fprintf(stderr, "%s: cannot write\n", target.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
