/*
 * Turns a sound recipe in YAML into a Recipe, or into messages that name file and line. Both entry
 * points parse into a node tree and pass the outcome to readRecipe, which reports a parse error or
 * walks the tree with a Reader. The Reader's methods return false after adding a message, and
 * their callers carry on, so one run can report several faults. Fields the recipe leaves out keep
 * the defaults of Layer and Recipe.
 */
#include "tools/audio_synth/Recipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/content/YamlTree.h"

namespace synth {
namespace {

using engine::YamlNode;

const engine::YamlRules kRecipeRules{.fileKind = "sound recipe"};
// Longest a layer may last, and latest it may start.
constexpr float kMaxSeconds = 10;

// Holds a reference to the caller's error list, so it must not outlive that list.
struct Reader {
    std::string file;
    std::vector<std::string>& errors;

    // Returns false in every case, so a check can report and fail in one expression.
    bool fail(const YamlNode& at, const std::string& message) {
        errors.push_back(file + ":" + std::to_string(at.line) + ": " + message);
        return false;
    }

    bool number(const YamlNode& n, float& out) {
        // The finite test refuses infinities and NaN, which would otherwise pass the range checks
        // or spoil the rendered samples.
        return (engine::readNumber(n, out) && std::isfinite(out)) || fail(n, "expected a number");
    }

    bool wave(const YamlNode& n, Wave& out) {
        static const std::map<std::string, Wave> names{{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"triangle", Wave::Triangle},
                                                       {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise}};
        // A list or mapping in place of a name takes the same path as an unknown name.
        const auto it = n.isScalar() ? names.find(n.text) : names.end();
        if (it == names.end())
            return fail(n, "wave must be sine, square, triangle, saw or noise");
        out = it->second;
        return true;
    }

    // hz: 440, or hz: [from, to]
    bool pitch(const YamlNode& n, Layer& layer) {
        if (n.isSequence() && n.items.size() == 2) {
            // The sign is checked only after both numbers were read, so an unreadable number
            // doesn't bring a second complaint about pitch.
            return number(n.items[0], layer.fromHz) && number(n.items[1], layer.toHz) &&
                   positive(n, layer);
        }
        if (!number(n, layer.fromHz))
            return false;
        // Equal ends make the glide's ratio 1, which is a steady pitch.
        layer.toHz = layer.fromHz;
        return positive(n, layer);
    }

    // Zero or negative ends can't be allowed because the renderer divides one by the other and
    // raises the ratio to a fractional power.
    bool positive(const YamlNode& n, const Layer& layer) {
        if (layer.fromHz > 0 && layer.toHz > 0)
            return true;
        return fail(n, "pitch must be above 0 Hz");
    }

    bool layer(const YamlNode& n, Layer& out) {
        if (!n.isMap())
            return fail(n, "each layer is a mapping");
        // Maps a key to the member it fills, so another plain number needs only a field in Layer
        // and an entry here.
        static const std::map<std::string, float Layer::*> numbers{
            {"start", &Layer::start},
            {"length", &Layer::length},
            {"volume", &Layer::volume},
            {"attack", &Layer::attack},
            {"decay", &Layer::decay},
            {"lowpass", &Layer::lowpassHz},
            {"highpass", &Layer::highpassHz},
            {"vibratoHz", &Layer::vibratoHz},
            {"vibratoDepth", &Layer::vibratoDepth}};
        bool ok = true;
        for (const auto& [keyNode, value] : n.entries) {
            const std::string key = keyNode.isScalar() ? keyNode.text : std::string();
            if (key == "wave") {
                // The call stands before `&& ok` here and below. The other way round, the first
                // fault would stop later fields from being read and reported.
                ok = wave(value, out.wave) && ok;
            } else if (key == "hz") {
                ok = pitch(value, out) && ok;
            } else if (auto it = numbers.find(key); it != numbers.end()) {
                ok = number(value, out.*(it->second)) && ok;
            } else {
                ok = fail(keyNode, "unknown layer field '" + key + "'") && ok;
            }
        }
        // Checked after the loop so that defaults and given values meet the same limits. No single
        // key may be present, so the message points at the layer.
        if (out.length <= 0 || out.length > kMaxSeconds)
            ok = fail(n, "length must be above 0 and at most 10 s") && ok;
        // The clip is as long as its latest layer's end, so a start far out would ask for
        // gigabytes of silence before it.
        if (out.start < 0 || out.start > kMaxSeconds)
            ok = fail(n, "start must be from 0 to 10 s") && ok;
        return ok;
    }
};

// The recipe in `root`, or the file's parse error.
bool readRecipe(const std::string& file, bool parsed, const engine::YamlError& error,
                const YamlNode& root, Recipe& out, std::vector<std::string>& errors) {
    Reader reader{file, errors};
    if (!parsed) {
        // Raises a line of 0 to 1, so the message still points into the file.
        errors.push_back(file + ":" + std::to_string(std::max(error.line, 1)) + ": " +
                         error.message);
        return false;
    }
    const YamlNode* layers = root.find("layers");
    if (!root.isMap() || !layers || !layers->isSequence() || layers->items.empty())
        return reader.fail(root, "a recipe is a mapping with a non-empty 'layers' list");
    bool ok = true;
    if (const YamlNode* gain = root.find("gain"))
        ok = reader.number(*gain, out.gain) && ok;
    for (const YamlNode& layerNode : layers->items) {
        Layer layer;
        if (reader.layer(layerNode, layer)) {
            // Adds to whatever `out` already holds, so callers should pass a fresh Recipe. After a
            // failure it may contain just the layers that were valid.
            out.layers.push_back(layer);
        } else {
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool loadRecipe(const std::string& path, Recipe& out, std::vector<std::string>& errors) {
    YamlNode root;
    engine::YamlError error;
    const bool parsed = engine::parseYamlFile(path, kRecipeRules, root, error);
    return readRecipe(path, parsed, error, root, out, errors);
}

bool parseRecipe(std::string_view text, const std::string& name, Recipe& out,
                 std::vector<std::string>& errors) {
    YamlNode root;
    engine::YamlError error;
    const bool parsed = engine::parseYaml(text, kRecipeRules, root, error);
    return readRecipe(name, parsed, error, root, out, errors);
}

}  // namespace synth
