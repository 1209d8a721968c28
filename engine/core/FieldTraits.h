#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

class Node;
class Component;

// What a field reader may ask of the loader: the node a path names, and a place for
// complaints ("file:line: message").
struct FieldReadContext {
    // Returns the node a layout path names, or null after recording why.
    std::function<Node*(const Value& path)> resolveNode;
    std::vector<std::string> errors;

    bool fail(const Value& at, const std::string& message);
};

// Old object -> its copy, for one cloned subtree. References to objects outside the subtree
// stay as they are.
struct CloneMap {
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;

    Node* remap(Node* node) const;
    Component* remap(Component* component) const;
};

namespace detail {
Component* findComponentOn(Node* node, const std::function<bool(Component*)>& matches);
bool readNumber(const Value& v, double& out, FieldReadContext& ctx, std::string_view what);
bool readFloat(const Value& v, float& out, FieldReadContext& ctx);
bool readFloats(const Value& v, float* out, int count, FieldReadContext& ctx,
                std::string_view what);
}  // namespace detail

// How a field of type T is read from content and copied into a clone. Specialise it beside a
// type to make that type usable as a component field.
template <class T, class Enable = void>
struct FieldTraits;

template <class T>
struct PlainCopy {
    static void copy(const T& from, T& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<int> : PlainCopy<int> {
    static std::string_view kind() { return "an integer"; }
    static bool read(const Value& v, int& out, FieldReadContext& ctx);
};
template <>
struct FieldTraits<float> : PlainCopy<float> {
    static std::string_view kind() { return "a number"; }
    static bool read(const Value& v, float& out, FieldReadContext& ctx);
};
template <>
struct FieldTraits<bool> : PlainCopy<bool> {
    static std::string_view kind() { return "a boolean"; }
    static bool read(const Value& v, bool& out, FieldReadContext& ctx);
};
template <>
struct FieldTraits<std::string> : PlainCopy<std::string> {
    static std::string_view kind() { return "a text"; }
    static bool read(const Value& v, std::string& out, FieldReadContext& ctx);
};
template <>
struct FieldTraits<Vec2> : PlainCopy<Vec2> {
    static std::string_view kind() { return "a pair of numbers [x, y]"; }
    static bool read(const Value& v, Vec2& out, FieldReadContext& ctx);
};
template <>
struct FieldTraits<Vec3> : PlainCopy<Vec3> {
    static std::string_view kind() { return "three numbers [x, y, z]"; }
    static bool read(const Value& v, Vec3& out, FieldReadContext& ctx);
};
template <>
struct FieldTraits<Color> : PlainCopy<Color> {
    static std::string_view kind() { return "a colour \"#rrggbb\" or \"#rrggbbaa\""; }
    static bool read(const Value& v, Color& out, FieldReadContext& ctx);
};

// Enumerations are written as their stored integer.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static std::string_view kind() { return "an integer (enumeration value)"; }
    static bool read(const Value& v, E& out, FieldReadContext& ctx) {
        int raw = 0;
        if (!FieldTraits<int>::read(v, raw, ctx))
            return false;
        out = static_cast<E>(raw);
        return true;
    }
};

template <>
struct FieldTraits<Handle<Node>> {
    static std::string_view kind() { return "a node path"; }
    static bool read(const Value& v, Handle<Node>& out, FieldReadContext& ctx);
    static void copy(const Handle<Node>& from, Handle<Node>& to, const CloneMap& map);
};

// A reference to a component of type C, written as the path of the node that carries it.
template <class C>
struct FieldTraits<Handle<C>, std::enable_if_t<!std::is_same_v<C, Node>>> {
    static std::string_view kind() { return "the path of a node with the component"; }
    static bool read(const Value& v, Handle<C>& out, FieldReadContext& ctx) {
        if (v.isNull()) {
            out.reset();
            return true;
        }
        Node* node = ctx.resolveNode(v);
        if (!node)
            return false;
        Component* found = detail::findComponentOn(
            node, [](Component* c) { return dynamic_cast<C*>(c) != nullptr; });
        if (!found)
            return ctx.fail(v, "node '" + v.text + "' has no component of the wanted kind");
        out = Handle<C>(dynamic_cast<C*>(found));
        return true;
    }
    static void copy(const Handle<C>& from, Handle<C>& to, const CloneMap& map) {
        to = Handle<C>(static_cast<C*>(map.remap(static_cast<Component*>(from.get()))));
    }
};

// Whether a field of type T refers to a node or component, and so can be declared required.
template <class T>
inline constexpr bool kIsReference = false;
template <class C>
inline constexpr bool kIsReference<Handle<C>> = true;

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string_view kind() { return "a list"; }
    static bool read(const Value& v, std::vector<T>& out, FieldReadContext& ctx) {
        if (v.kind != Value::Kind::List) {
            return ctx.fail(v, "expected a list, found " + v.describe());
        }
        std::vector<T> items(v.items.size());
        bool ok = true;
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            ok = FieldTraits<T>::read(v.items[i], items[i], ctx) && ok;
        }
        if (ok)
            out = std::move(items);
        return ok;
    }
    static void copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
            FieldTraits<T>::copy(from[i], to[i], map);
    }
};

}  // namespace engine
