#pragma once

#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

// The kinds of value a tween can drive. A from-value travels through the type-free tween
// handle as one of these.
using TweenValue = std::variant<float, Vec2, Vec3, Color>;

inline float lerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerpValue(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 lerpValue(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color lerpValue(Color a, Color b, float t) {
    return {lerpValue(a.r, b.r, t), lerpValue(a.g, b.g, t), lerpValue(a.b, b.b, t),
            lerpValue(a.a, b.a, t)};
}

// What a tween of T accepts as its from-value: a T, or for vectors a single number meant for
// every axis ("scale from 0").
template <class T>
bool fromTweenValue(const TweenValue& given, T& out) {
    if (const T* same = std::get_if<T>(&given)) {
        out = *same;
        return true;
    }
    if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
        if (const float* all = std::get_if<float>(&given)) {
            if constexpr (std::is_same_v<T, Vec2>) {
                out = Vec2{*all, *all};
            } else {
                out = Vec3{*all, *all, *all};
            }
            return true;
        }
    }
    return false;
}

template <class T>
constexpr std::string_view tweenValueKind() {
    if constexpr (std::is_same_v<T, float>) {
        return "a number";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return "a 2-D vector";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return "a 3-D vector";
    } else {
        return "a colour";
    }
}

}  // namespace engine
