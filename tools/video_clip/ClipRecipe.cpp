/*
 * Turns a recipe's YAML into a ClipRecipe and gathers the problems found on the way. Both loaders
 * parse to a tree and hand it to one Reader, which walks down from the recipe to its shapes and
 * their fields. The reading methods return false after adding a message to the shared error list,
 * and the loops over entries carry on past a bad one, so a single run can report several mistakes.
 * Fields that are left out keep the values already in the output, and after a failure the output
 * may be partly filled.
 */
#include "tools/video_clip/ClipRecipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/content/YamlTree.h"

namespace clips {
namespace {

using engine::YamlNode;

constexpr int kMaxSide = 1920;
// The message in recipe() spells this limit out as 30, so the two must change together. With at
// most 60 fps it caps a clip at 1800 frames.
constexpr float kMaxSeconds = 30;

const engine::YamlRules kClipRules{.fileKind = "clip recipe"};

// A mapping's key as text; a list or mapping written as a key reads as no name at all.
std::string keyText(const YamlNode& key) {
    return key.isScalar() ? key.text : std::string();
}

// Holds the caller's error list by reference, so it must not outlive that list.
struct Reader {
    std::string file;
    std::vector<std::string>& errors;

    // Returns false so that a caller can report and give up in one expression. A line below 1 is
    // shown as 1.
    bool fail(const YamlNode& at, const std::string& message) {
        errors.push_back(file + ":" + std::to_string(std::max(at.line, 1)) + ": " + message);
        return false;
    }

    // Infinity and NaN are refused even when they read as numbers, since they would pass into the
    // painter's positions and sizes.
    bool number(const YamlNode& n, float& out) {
        return (engine::readNumber(n, out) && std::isfinite(out)) || fail(n, "expected a number");
    }

    bool whole(const YamlNode& n, int& out) {
        return engine::readNumber(n, out) || fail(n, "expected a whole number");
    }

    bool point(const YamlNode& n, engine::Vec2& out) {
        if (!n.isSequence() || n.items.size() != 2)
            return fail(n, "expected [x, y]");
        return number(n.items[0], out.x) && number(n.items[1], out.y);
    }

    // "#rrggbb" or "#rrggbbaa"
    bool colour(const YamlNode& n, engine::Color& out) {
        // A list or mapping becomes empty text and fails the length test, which comes before
        // text[0] is looked at.
        const std::string text = n.isScalar() ? n.text : "";
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            return fail(n, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        }
        // The digits are already checked, so stoi cannot throw here. "#ff8000" gives 1, about
        // 0.502 and 0, with alpha 1 because no fourth pair is there.
        const auto channel = [&](std::size_t i) {
            return static_cast<float>(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
        };
        out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        return true;
    }

    // 5 or [from, to]
    bool track(const YamlNode& n, Track<float>& out) {
        // A lone number fills both ends, which makes the value stand still.
        if (n.isSequence() && n.items.size() == 2)
            return number(n.items[0], out.from) && number(n.items[1], out.to);
        if (!number(n, out.from))
            return false;
        out.to = out.from;
        return true;
    }

    // [x, y] or [[x, y], [x, y]]
    bool track(const YamlNode& n, Track<engine::Vec2>& out) {
        // [10, 20] is also a list of two, so the first item decides: only when it is itself a list
        // are the two items read as the start and end points.
        if (n.isSequence() && n.items.size() == 2 && n.items[0].isSequence())
            return point(n.items[0], out.from) && point(n.items[1], out.to);
        if (!point(n, out.from))
            return false;
        out.to = out.from;
        return true;
    }

    template <class E>
    bool choice(const YamlNode& n, const std::map<std::string, E>& names, const char* what,
                E& out) {
        const auto it = n.isScalar() ? names.find(n.text) : names.end();
        if (it != names.end()) {
            out = it->second;
            return true;
        }
        // The map is sorted, so the names come out in alphabetical order: box, circle, ring, star.
        // On failure `out` keeps its value.
        std::string allowed;
        for (const auto& [name, value] : names)
            allowed += (allowed.empty() ? "" : ", ") + name;
        return fail(n, std::string(what) + " must be one of " + allowed);
    }

    bool field(const std::string& key, const YamlNode& value, Shape& shape) {
        static const std::map<std::string, ShapeKind> kinds{{"circle", ShapeKind::Circle},
                                                            {"ring", ShapeKind::Ring},
                                                            {"box", ShapeKind::Box},
                                                            {"star", ShapeKind::Star}};
        static const std::map<std::string, Ease> eases{{"linear", Ease::Linear},
                                                       {"inQuad", Ease::InQuad},
                                                       {"outQuad", Ease::OutQuad},
                                                       {"inOutQuad", Ease::InOutQuad},
                                                       {"outBack", Ease::OutBack}};
        // Built anew on each call because the entries capture this call's `value` and `shape` by
        // reference; making it static would leave them dangling after the first call. A new shape
        // field needs an entry here.
        const std::map<std::string, std::function<bool()>> readers{
            {"shape", [&] { return choice(value, kinds, "shape", shape.kind); }},
            {"ease", [&] { return choice(value, eases, "ease", shape.ease); }},
            {"color", [&] { return colour(value, shape.color); }},
            {"start", [&] { return number(value, shape.start); }},
            {"end", [&] { return number(value, shape.end); }},
            {"cycles", [&] { return whole(value, shape.cycles); }},
            {"at", [&] { return track(value, shape.at); }},
            {"radius", [&] { return track(value, shape.radius); }},
            {"size", [&] { return track(value, shape.size); }},
            {"rotation", [&] { return track(value, shape.rotation); }},
            {"alpha", [&] { return track(value, shape.alpha); }},
            {"thickness", [&] { return number(value, shape.thickness); }},
            {"corner", [&] { return number(value, shape.corner); }}};
        const auto it = readers.find(key);
        if (it == readers.end())
            return fail(value, "unknown shape field '" + key + "'");
        return it->second();
    }

    bool shape(const YamlNode& n, Shape& out) {
        if (!n.isMap())
            return fail(n, "each shape is a mapping");
        if (!n.find("shape"))
            return fail(n, "a shape needs 'shape' (circle, ring, box or star)");
        bool ok = true;
        // field() stands before `&& ok` so that it still runs after an earlier failure; the other
        // way round, later mistakes would go unreported.
        for (const auto& [key, value] : n.entries)
            ok = field(keyText(key), value, out) && ok;
        // Checked after the loop because start and end may come in either order. An end of 0 is
        // let through, as it means the end of the clip; a negative end fails here.
        if (out.start < 0 || (out.end != 0 && out.end <= out.start))
            ok = fail(n, "a shape's start must not be negative and its end must come after it") &&
                 ok;
        if (out.cycles < 0)
            ok = fail(n, "cycles must not be negative") && ok;
        return ok;
    }

    bool size(const YamlNode& n, ClipRecipe& out) {
        if (!n.isSequence() || n.items.size() != 2 || !whole(n.items[0], out.width) ||
            !whole(n.items[1], out.height))
            return fail(n, "size is [width, height]");
        // The video's colour planes are half size, so both sides must be even.
        const auto fits = [](int side) { return side >= 16 && side <= kMaxSide && side % 2 == 0; };
        if (!fits(out.width) || !fits(out.height))
            return fail(n, "width and height must be even, from 16 to " + std::to_string(kMaxSide));
        return true;
    }

    bool background(const YamlNode& n, ClipRecipe& out) {
        // Two colours are top and bottom of the gradient; a single one fills both and gives a flat
        // picture.
        if (n.isSequence() && n.items.size() == 2)
            return colour(n.items[0], out.top) && colour(n.items[1], out.bottom);
        if (!colour(n, out.top))
            return false;
        out.bottom = out.top;
        return true;
    }

    // An empty mapping is accepted and leaves `out` untouched, which for a fresh recipe means five
    // seconds of black at 24 fps.
    bool recipe(const YamlNode& root, ClipRecipe& out) {
        if (!root.isMap())
            return fail(root, "a clip recipe is a mapping");
        bool ok = true;
        for (const auto& [keyNode, value] : root.entries) {
            const std::string key = keyText(keyNode);
            if (key == "size") {
                ok = size(value, out) && ok;
            } else if (key == "fps") {
                ok = whole(value, out.fps) && ok;
                if (out.fps < 1 || out.fps > 60)
                    ok = fail(value, "fps must be from 1 to 60") && ok;
            } else if (key == "seconds") {
                ok = number(value, out.seconds) && ok;
                if (out.seconds <= 0 || out.seconds > kMaxSeconds)
                    ok = fail(value, "seconds must be above 0 and at most 30") && ok;
            } else if (key == "background") {
                ok = background(value, out) && ok;
            } else if (key == "shapes") {
                ok = shapes(value, out) && ok;
            } else {
                ok = fail(keyNode, "unknown recipe field '" + key + "'") && ok;
            }
        }
        return ok;
    }

    // Adds to the shapes already in `out`, so a recipe that is used again would keep its old ones.
    // List order is kept, and it is the painting order.
    bool shapes(const YamlNode& n, ClipRecipe& out) {
        if (!n.isSequence())
            return fail(n, "shapes is a list");
        bool ok = true;
        for (const YamlNode& node : n.items) {
            // Starts from the defaults each time, so nothing carries over from the shape before. A
            // bad shape is dropped while the rest are still read.
            Shape s;
            if (shape(node, s))
                out.shapes.push_back(s);
            else
                ok = false;
        }
        return ok;
    }
};

// The recipe in `root`, or the file's parse error.
bool readRecipe(const std::string& file, bool parsed, const engine::YamlError& error,
                const YamlNode& root, ClipRecipe& out, std::vector<std::string>& errors) {
    // After a parse error the tree is not looked at, so that error is the one message added.
    if (!parsed) {
        errors.push_back(file + ":" + std::to_string(std::max(error.line, 1)) + ": " +
                         error.message);
        return false;
    }
    Reader reader{file, errors};
    return reader.recipe(root, out);
}

}  // namespace

// 5 seconds at 24 fps give 120 frames. A very short clip, such as 0.01 seconds, would round to 0
// and is raised to one frame.
int ClipRecipe::frameCount() const {
    return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(fps))));
}

bool loadClipRecipe(const std::string& path, ClipRecipe& out, std::vector<std::string>& errors) {
    YamlNode root;
    engine::YamlError error;
    const bool parsed = engine::parseYamlFile(path, kClipRules, root, error);
    return readRecipe(path, parsed, error, root, out, errors);
}

bool parseClipRecipe(std::string_view text, const std::string& name, ClipRecipe& out,
                     std::vector<std::string>& errors) {
    YamlNode root;
    engine::YamlError error;
    const bool parsed = engine::parseYaml(text, kClipRules, root, error);
    return readRecipe(name, parsed, error, root, out, errors);
}

}  // namespace clips
