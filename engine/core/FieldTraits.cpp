/*
 * Turns content values into typed component fields and points a clone's node references at the
 * copied nodes. Each read checks kind and range before it assigns, so a failed read returns false
 * and leaves the field as it was, with the reason left in the context's errors. Numbers pass
 * through a chain: readNumber refuses what is not finite, readFloat what a float cannot hold, and
 * readFloats applies both to a list of fixed length.
 */
#include "engine/core/FieldTraits.h"

#include <cmath>
#include <limits>

#include "engine/core/HexColor.h"
#include "engine/core/Node.h"

namespace engine {

// Returns false in every case, so a reader can record the complaint and give up in one return
// statement.
bool FieldReadContext::fail(const Value& at, const std::string& message) {
    errors.push_back(at.where() + ": " + message);
    return false;
}

Node* CloneMap::remap(Node* node) const {
    auto it = nodes.find(node);
    return it == nodes.end() ? node : it->second;
}

Component* CloneMap::remap(Component* component) const {
    auto it = components.find(component);
    return it == components.end() ? component : it->second;
}

namespace detail {

// The first match in the node's component order wins when several fit; `node` must not be null.
Component* findComponentOn(Node* node, const std::function<bool(Component*)>& matches) {
    for (const auto& c : node->components()) {
        if (matches(c.get()))
            return c.get();
    }
    return nullptr;
}

// `out` is already overwritten when the finite check fails, so callers pass a local rather than
// the field itself.
bool readNumber(const Value& v, double& out, FieldReadContext& ctx, std::string_view what) {
    if (!v.isNumber()) {
        return ctx.fail(v, "expected " + std::string(what) + ", found " + v.describe());
    }
    out = v.number();
    if (!std::isfinite(out))
        return ctx.fail(v, "expected a finite number");
    return true;
}

// Fields hold floats: a larger number would turn into infinity without a word.
bool readFloat(const Value& v, float& out, FieldReadContext& ctx) {
    double d = 0;
    if (!readNumber(v, d, ctx, "a number"))
        return false;
    // The largest float is about 3.4e38, so 1e39 passes as a finite double but is refused here.
    if (std::fabs(d) > std::numeric_limits<float>::max())
        return ctx.fail(v, "the number is too large");
    out = static_cast<float>(d);
    return true;
}

// Items before a bad one have already been written to `out` when this fails, which is why callers
// read into a scratch array and assign the field afterwards.
bool readFloats(const Value& v, float* out, int count, FieldReadContext& ctx,
                std::string_view what) {
    if (v.kind != Value::Kind::List || static_cast<int>(v.items.size()) != count) {
        return ctx.fail(v, "expected " + std::string(what) + ", found " + v.describe());
    }
    for (int i = 0; i < count; ++i) {
        if (!readFloat(v.items[static_cast<std::size_t>(i)], out[i], ctx))
            return false;
    }
    return true;
}

}  // namespace detail

bool FieldTraits<int>::read(const Value& v, int& out, FieldReadContext& ctx) {
    if (v.kind != Value::Kind::Int)
        return ctx.fail(v, "expected an integer, found " + v.describe());
    // Checked before the cast, which would otherwise turn 2147483648 into a different number where
    // int has 32 bits.
    if (v.integer < std::numeric_limits<int>::min() ||
        v.integer > std::numeric_limits<int>::max()) {
        return ctx.fail(v, "integer out of range");
    }
    out = static_cast<int>(v.integer);
    return true;
}

bool FieldTraits<float>::read(const Value& v, float& out, FieldReadContext& ctx) {
    return detail::readFloat(v, out, ctx);
}

bool FieldTraits<bool>::read(const Value& v, bool& out, FieldReadContext& ctx) {
    if (v.kind != Value::Kind::Bool)
        return ctx.fail(v, "expected true or false, found " + v.describe());
    out = v.boolean;
    return true;
}

bool FieldTraits<std::string>::read(const Value& v, std::string& out, FieldReadContext& ctx) {
    // Null is accepted as an empty text, whereas the number, boolean, vector and colour readers
    // refuse it.
    if (v.kind == Value::Kind::Null) {
        out.clear();
        return true;
    }
    if (v.kind != Value::Kind::String)
        return ctx.fail(v, "expected a text, found " + v.describe());
    out = v.text;
    return true;
}

bool FieldTraits<Vec2>::read(const Value& v, Vec2& out, FieldReadContext& ctx) {
    float f[2];
    if (!detail::readFloats(v, f, 2, ctx, "[x, y]"))
        return false;
    out = {f[0], f[1]};
    return true;
}

bool FieldTraits<Vec3>::read(const Value& v, Vec3& out, FieldReadContext& ctx) {
    float f[3];
    if (!detail::readFloats(v, f, 3, ctx, "[x, y, z]"))
        return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool FieldTraits<Color>::read(const Value& v, Color& out, FieldReadContext& ctx) {
    if (v.kind == Value::Kind::List) {
        // Alpha starts at 1, so [r, g, b] gives an opaque colour. List channels are taken as
        // written, without clamping to 0..1.
        float f[4] = {1, 1, 1, 1};
        const int n = static_cast<int>(v.items.size());
        if (n != 3 && n != 4)
            return ctx.fail(v, "expected [r, g, b] or [r, g, b, a]");
        if (!detail::readFloats(v, f, n, ctx, "[r, g, b, a]"))
            return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    const std::string& s = v.text;
    // With the '#' and the length settled here, parseHexColor can fail only on a digit, which the
    // message below relies on.
    if (v.kind != Value::Kind::String || s.empty() || s[0] != '#' ||
        (s.size() != 7 && s.size() != 9)) {
        return ctx.fail(v, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    const std::optional<Color> colour = parseHexColor(s);
    if (!colour)
        return ctx.fail(v, "bad hex digit in colour '" + s + "'");
    out = *colour;
    return true;
}

bool FieldTraits<Handle<Node>>::read(const Value& v, Handle<Node>& out, FieldReadContext& ctx) {
    if (v.isNull()) {
        out.reset();
        return true;
    }
    Node* node = ctx.resolveNode(v);
    // No second complaint is added, as resolveNode records why before it returns null.
    if (!node)
        return false;
    out = Handle<Node>(node);
    return true;
}

void FieldTraits<Handle<Node>>::copy(const Handle<Node>& from, Handle<Node>& to,
                                     const CloneMap& map) {
    to = Handle<Node>(map.remap(from.get()));
}

}  // namespace engine
