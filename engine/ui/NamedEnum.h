#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace engine {

// The layout names of an enumeration whose values run 0, 1, 2, ... in declaration order.
// Specialise beside the enumeration: static constexpr std::array<std::string_view, N> names.
template <class E>
struct EnumNames;

namespace detail {
std::string joinNames(const std::string_view* names, std::size_t count);
}  // namespace detail

// Reads an enumeration written by name ("Radial360") or by its stored integer; anything else
// is refused with the list of names.
template <class E>
struct NamedEnumTraits : PlainCopy<E> {
    static std::string_view kind() {
        static const std::string text =
            "one of " + detail::joinNames(names().data(), names().size());
        return text;
    }

    static bool read(const Value& v, E& out, FieldReadContext& ctx) {
        const int index = indexOf(v);
        if (index < 0) {
            const std::string found =
                v.kind == Value::Kind::String ? "'" + v.text + "'" : v.describe();
            return ctx.fail(v, "expected " + std::string(kind()) + ", found " + found);
        }
        out = static_cast<E>(index);
        return true;
    }

  private:
    static const auto& names() { return EnumNames<E>::names; }

    static int indexOf(const Value& v) {
        const auto& all = names();
        if (v.kind == Value::Kind::Int)
            return v.integer >= 0 && v.integer < static_cast<std::int64_t>(all.size())
                       ? static_cast<int>(v.integer)
                       : -1;
        if (v.kind != Value::Kind::String)
            return -1;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == v.text)
                return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace engine
