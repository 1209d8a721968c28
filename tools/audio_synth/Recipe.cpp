#include "tools/audio_synth/Recipe.h"

#include <yaml-cpp/yaml.h>

#include <map>

namespace synth {
namespace {

struct Reader {
    std::string file;
    std::vector<std::string>& errors;

    bool fail(const YAML::Node& at, const std::string& message) {
        errors.push_back(file + ":" + std::to_string(at.Mark().line + 1) + ": " + message);
        return false;
    }

    bool number(const YAML::Node& n, float& out) {
        try {
            out = n.as<float>();
            return true;
        } catch (const YAML::Exception&) {
            return fail(n, "expected a number");
        }
    }

    bool wave(const YAML::Node& n, Wave& out) {
        static const std::map<std::string, Wave> names{{"sine", Wave::Sine},
                                                       {"square", Wave::Square},
                                                       {"triangle", Wave::Triangle},
                                                       {"saw", Wave::Saw},
                                                       {"noise", Wave::Noise}};
        const auto it = n.IsScalar() ? names.find(n.Scalar()) : names.end();
        if (it == names.end())
            return fail(n, "wave must be sine, square, triangle, saw or noise");
        out = it->second;
        return true;
    }

    // hz: 440, or hz: [from, to]
    bool pitch(const YAML::Node& n, Layer& layer) {
        if (n.IsSequence() && n.size() == 2) {
            return number(n[0], layer.fromHz) && number(n[1], layer.toHz) && positive(n, layer);
        }
        if (!number(n, layer.fromHz))
            return false;
        layer.toHz = layer.fromHz;
        return positive(n, layer);
    }

    bool positive(const YAML::Node& n, const Layer& layer) {
        if (layer.fromHz > 0 && layer.toHz > 0)
            return true;
        return fail(n, "pitch must be above 0 Hz");
    }

    bool layer(const YAML::Node& n, Layer& out) {
        if (!n.IsMap())
            return fail(n, "each layer is a mapping");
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
        for (const auto& entry : n) {
            const std::string key = entry.first.Scalar();
            if (key == "wave") {
                ok = wave(entry.second, out.wave) && ok;
            } else if (key == "hz") {
                ok = pitch(entry.second, out) && ok;
            } else if (auto it = numbers.find(key); it != numbers.end()) {
                ok = number(entry.second, out.*(it->second)) && ok;
            } else {
                ok = fail(entry.first, "unknown layer field '" + key + "'") && ok;
            }
        }
        if (out.length <= 0 || out.length > 10)
            ok = fail(n, "length must be above 0 and at most 10 s") && ok;
        if (out.start < 0)
            ok = fail(n, "start must not be negative") && ok;
        return ok;
    }
};

}  // namespace

bool loadRecipe(const std::string& path, Recipe& out, std::vector<std::string>& errors) {
    Reader reader{path, errors};
    YAML::Node root;
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::ParserException& e) {
        errors.push_back(path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
        return false;
    } catch (const YAML::Exception& e) {
        errors.push_back(path + ":1: " + e.what());
        return false;
    }
    if (!root.IsMap() || !root["layers"] || !root["layers"].IsSequence() ||
        root["layers"].size() == 0) {
        return reader.fail(root, "a recipe is a mapping with a non-empty 'layers' list");
    }
    bool ok = true;
    if (root["gain"])
        ok = reader.number(root["gain"], out.gain) && ok;
    for (const auto& layerNode : root["layers"]) {
        Layer layer;
        if (reader.layer(layerNode, layer)) {
            out.layers.push_back(layer);
        } else {
            ok = false;
        }
    }
    return ok;
}

}  // namespace synth
