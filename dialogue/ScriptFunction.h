/*
 * Adapts ordinary C++ callables to the single signature scripts call through. makeNativeFunction
 * takes the parameter types from Signature and keeps name and callable in a closure; on each call,
 * callWith checks the count, converts every argument through ScriptArg, makes the call and turns
 * the result back with toVariant. The callable runs only once all arguments have converted, so a
 * refused call has no side effects.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "dialogue/Variant.h"

namespace dialogue {

// A C++ function that conversations call by name. It reads its arguments, writes its result
// (or leaves it empty) and returns true; on bad input it says why in `error` and returns
// false, which the script sees as an error.
using NativeFunction =
    std::function<bool(const std::vector<Variant>& args, Variant& result, std::string& error)>;

namespace detail {

// Left undefined on purpose: a parameter type without a specialisation below fails to compile
// instead of failing at run time.
template <class T>
struct ScriptArg;

template <>
struct ScriptArg<std::string> {
    static constexpr const char* kind = "a text";
    static bool read(const Variant& v, std::string& out) {
        if (v.kind() != Variant::Kind::Text)
            return false;
        out = v.text();
        return true;
    }
};

template <>
struct ScriptArg<bool> {
    static constexpr const char* kind = "true or false";
    // Strict, unlike Lua's own truth test: nil, numbers and texts are refused, not turned into
    // true or false.
    static bool read(const Variant& v, bool& out) {
        if (v.kind() != Variant::Kind::Bool)
            return false;
        out = v.boolean();
        return true;
    }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct ScriptArg<I> {
    static constexpr const char* kind = "a whole number";
    // Takes Int values within the range of I, and Number values that are whole. For a std::int8_t
    // parameter, 200 is refused because it exceeds 127.
    static bool read(const Variant& v, I& out) {
        double d = 0;
        if (v.kind() == Variant::Kind::Int) {
            if (v.integer() < std::numeric_limits<I>::min() ||
                v.integer() > std::numeric_limits<I>::max())
                return false;
            out = static_cast<I>(v.integer());
            return true;
        }
        if (v.kind() != Variant::Kind::Number)
            return false;
        d = v.number();
        // Rounding must leave the value unchanged: 3.0 passes, while 2.5 rounds to 2 and is
        // refused. NaN differs from itself, so it fails here too.
        if (std::nearbyint(d) != d || d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d > static_cast<double>(std::numeric_limits<I>::max()))
            return false;
        out = static_cast<I>(d);
        return true;
    }
};

template <class F>
requires std::is_floating_point_v<F>
struct ScriptArg<F> {
    static constexpr const char* kind = "a number";
    // Accepts both numeric kinds, so a script may pass 2 where 2.0 is meant.
    static bool read(const Variant& v, F& out) {
        if (v.kind() != Variant::Kind::Int && v.kind() != Variant::Kind::Number)
            return false;
        out = static_cast<F>(v.number());
        return true;
    }
};

inline Variant toVariant(bool v) {
    return Variant::ofBool(v);
}
inline Variant toVariant(const std::string& v) {
    return Variant::ofText(v);
}
inline Variant toVariant(const Variant& v) {
    return v;
}
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Variant toVariant(I v) {
    return Variant::ofInt(static_cast<std::int64_t>(v));
}
template <class F>
requires std::is_floating_point_v<F> Variant toVariant(F v) {
    return Variant::ofNumber(static_cast<double>(v));
}

// Decaying the parameter types gives the tuple values of its own to fill: a `const std::string&`
// parameter is held as a std::string.
template <class R, class... A>
struct SignatureOf {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
// Lambdas and functors land here and are resolved through their call operator, which must be
// neither overloaded nor a template, since its address is taken.
template <class T>
struct Signature : Signature<decltype(&T::operator())> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : SignatureOf<R, A...> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> : SignatureOf<R, A...> {};
template <class R, class... A>
struct Signature<R (*)(A...)> : SignatureOf<R, A...> {};

std::string argumentError(const std::string& function, std::size_t index, const char* wanted,
                          const Variant& got);
std::string arityError(const std::string& function, std::size_t wanted, std::size_t got);

template <class Fn, class Args, std::size_t... I>
bool callWith(Fn& fn, const std::string& name, const std::vector<Variant>& args, Variant& result,
              std::string& error, std::index_sequence<I...>) {
    // Checked before anything else, because the conversions below index args without a bounds
    // check.
    if (args.size() != sizeof...(I)) {
        error = arityError(name, sizeof...(I), args.size());
        return false;
    }
    Args values;
    bool ok = true;
    (
        [&] {
            using T = std::tuple_element_t<I, Args>;
            // The fold runs left to right and `ok` stops further reads, so the error names the
            // first bad argument, counted from 1.
            if (ok && !ScriptArg<T>::read(args[I], std::get<I>(values))) {
                error = argumentError(name, I + 1, ScriptArg<T>::kind, args[I]);
                ok = false;
            }
        }(),
        ...);
    if (!ok)
        return false;
    using R = decltype(fn(std::get<I>(std::move(values))...));
    // A void callable leaves `result` as the caller passed it.
    if constexpr (std::is_void_v<R>) {
        fn(std::get<I>(std::move(values))...);
    } else {
        result = toVariant(fn(std::get<I>(std::move(values))...));
    }
    return true;
}

}  // namespace detail

// Wraps a typed C++ callable (arguments: texts, booleans, whole numbers, numbers) so scripts
// can call it; wrong arguments become a script error naming the function.
template <class F>
NativeFunction makeNativeFunction(std::string name, F function) {
    using Args = typename detail::Signature<std::decay_t<F>>::Args;
    // Mutable, so a callable that changes its own captures keeps that state from one call to the
    // next.
    return [name = std::move(name), function = std::move(function)](
               const std::vector<Variant>& args, Variant& result, std::string& error) mutable {
        return detail::callWith<F, Args>(function, name, args, result, error,
                                         std::make_index_sequence<std::tuple_size_v<Args>>{});
    };
}

}  // namespace dialogue
