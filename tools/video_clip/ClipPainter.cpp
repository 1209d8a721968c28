/*
 * Paints one frame of a clip into a buffer of RGBA bytes. The gradient goes down first and covers
 * the whole picture, then the shapes are laid over it in list order, so a later shape hides an
 * earlier one. For a shape, the time becomes an eased progress, which fixes its place, size, angle
 * and opacity, and the pixels in its bounding box are blended by how much of them it covers.
 * Nothing is kept from one frame to the next, so frames can be painted in any order.
 */
#include "tools/video_clip/ClipPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace clips {
namespace {

using engine::Color;
using engine::Vec2;

float ease(Ease kind, float t) {
    switch (kind) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        // Runs past 1 and settles back: at t = 0.5, u is -0.5 and the result is about 1.09. The
        // tracks are not clamped, so a move from 0 to 100 reaches 109 there.
        case Ease::OutBack: {
            constexpr float c = 1.70158f;
            const float u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
    }
    return t;
}

float lerp(const Track<float>& track, float t) {
    return track.from + (track.to - track.from) * t;
}

Vec2 lerp(const Track<Vec2>& track, float t) {
    return track.from + (track.to - track.from) * t;
}

// A shape as it stands in one frame.
struct Placed {
    const Shape* shape;
    Vec2 centre;
    float radius;
    Vec2 halfSize;
    float cosA, sinA;  // the shape's rotation
    float alpha;
};

// Turns the point back by the shape's rotation, so the tests below can treat the shape as upright.
// At 90 degrees a point 10 below the centre becomes (10, 0), the shape's own right side.
Vec2 toShape(const Placed& p, Vec2 point) {
    const Vec2 d = point - p.centre;
    return {d.x * p.cosA + d.y * p.sinA, -d.x * p.sinA + d.y * p.cosA};
}

// Signed distance to the rounded edge, negative inside. With half sides of 20 and no corner
// radius, a point 25 to the right gives 5 and one 15 to the right gives -5.
float boxDistance(const Placed& p, Vec2 point) {
    const Vec2 local = toShape(p, point);
    // A radius above the shorter half side would give the inner box a negative size.
    const float corner = std::min({p.shape->corner, p.halfSize.x, p.halfSize.y});
    const float qx = std::fabs(local.x) - (p.halfSize.x - corner);
    const float qy = std::fabs(local.y) - (p.halfSize.y - corner);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

bool insideStar(const Placed& p, Vec2 point) {
    std::array<Vec2, 10> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = i % 2 == 0 ? p.radius : p.radius * 0.45f;
        corners[i] = {std::sin(angle) * r, -std::cos(angle) * r};
    }
    const Vec2 q = toShape(p, point);
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec2 a = corners[i], b = corners[j];
        // Flips for each edge that a ray to the right crosses; an odd count means inside. The
        // first test also skips level edges, which would divide by zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// How much of the pixel centred at `point` the shape covers, 0 to 1.
float coverage(const Placed& p, Vec2 point) {
    // An edge through the pixel's centre covers half of it; half a pixel either way gives 0 or 1.
    const auto fromDistance = [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); };
    const float fromCentre = std::hypot(point.x - p.centre.x, point.y - p.centre.y);
    switch (p.shape->kind) {
        case ShapeKind::Circle:
            return fromDistance(fromCentre - p.radius);
        case ShapeKind::Ring:
            return fromDistance(std::fabs(fromCentre - p.radius) - p.shape->thickness / 2);
        case ShapeKind::Box:
            return fromDistance(boxDistance(p, point));
        case ShapeKind::Star: {
            // A star is sampled at 4 x 4 points within the pixel instead of by distance: 6 hits
            // give 0.375.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += insideStar(p, {point.x + (sx - 1.5f) / 4, point.y + (sy - 1.5f) / 4});
            return static_cast<float>(hits) / 16;
        }
    }
    return 0;
}

// The pixels the shape can touch, as [x0, x1) x [y0, y1) inside the picture.
std::array<int, 4> bounds(const Placed& p, int width, int height) {
    // A box may be turned, so its half diagonal is used; the 2 leaves room for the smoothed edge.
    const float reach =
        (p.shape->kind == ShapeKind::Box ? std::hypot(p.halfSize.x, p.halfSize.y) : p.radius) +
        p.shape->thickness + 2;
    const auto clampTo = [](float v, int limit) {
        return std::clamp(static_cast<int>(std::floor(v)), 0, limit);
    };
    // The ends are exclusive, hence the + 1. A shape wholly outside the picture gets an empty
    // range.
    return {clampTo(p.centre.x - reach, width), clampTo(p.centre.x + reach + 1, width),
            clampTo(p.centre.y - reach, height), clampTo(p.centre.y + reach + 1, height)};
}

void blend(std::uint8_t* pixel, const Color& c, float amount) {
    for (int i = 0; i < 3; ++i) {
        const float src = (i == 0 ? c.r : i == 1 ? c.g : c.b) * 255;
        pixel[i] = static_cast<std::uint8_t>(std::lround(pixel[i] + (src - pixel[i]) * amount));
    }
}

void paintBackground(const ClipRecipe& recipe, std::vector<std::uint8_t>& rgba) {
    for (int y = 0; y < recipe.height; ++y) {
        const float t = recipe.height > 1 ? static_cast<float>(y) / (recipe.height - 1) : 0;
        const Color row{recipe.top.r + (recipe.bottom.r - recipe.top.r) * t,
                        recipe.top.g + (recipe.bottom.g - recipe.top.g) * t,
                        recipe.top.b + (recipe.bottom.b - recipe.top.b) * t, 1};
        for (int x = 0; x < recipe.width; ++x) {
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * recipe.width + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 0;
            blend(pixel, row, 1);
            pixel[3] = 255;
        }
    }
}

void paintShape(const ClipRecipe& recipe, const Placed& p, std::vector<std::uint8_t>& rgba) {
    const auto [x0, x1, y0, y1] = bounds(p, recipe.width, recipe.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float amount = coverage(p, {x + 0.5f, y + 0.5f}) * p.alpha;
            if (amount > 0)
                blend(&rgba[(static_cast<std::size_t>(y) * recipe.width + x) * 4], p.shape->color,
                      amount);
        }
    }
}

}  // namespace

float shapeProgress(const Shape& shape, float clipSeconds, float seconds) {
    const float end = shape.end > 0 ? shape.end : clipSeconds;
    // The end is exclusive, and passing this test means end > start, so the division below is
    // never by zero.
    if (seconds < shape.start || seconds >= end)
        return -1;
    float t = (seconds - shape.start) / (end - shape.start);
    if (shape.cycles > 0) {
        // There and back: 0 -> 1 -> 0, `cycles` times.
        const float swing = t * static_cast<float>(shape.cycles) * 2;
        const float part = swing - std::floor(swing);
        // Odd legs run backwards: with 2 cycles, t = 0.3 gives a swing of 1.2, so leg 1 at 0.2
        // becomes 0.8. Easing comes after, so the way back retraces the same curve.
        t = static_cast<int>(std::floor(swing)) % 2 == 0 ? part : 1 - part;
    }
    return ease(shape.ease, t);
}

void paintFrame(const ClipRecipe& recipe, float seconds, std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(recipe.width) * recipe.height * 4);
    paintBackground(recipe, rgba);
    for (const Shape& shape : recipe.shapes) {
        const float t = shapeProgress(shape, recipe.seconds, seconds);
        if (t < 0)
            continue;
        const float angle = lerp(shape.rotation, t) * std::numbers::pi_v<float> / 180;
        const Placed placed{&shape,
                            lerp(shape.at, t),
                            lerp(shape.radius, t),
                            lerp(shape.size, t) * 0.5f,
                            std::cos(angle),
                            std::sin(angle),
                            std::clamp(lerp(shape.alpha, t) * shape.color.a, 0.0f, 1.0f)};
        if (placed.alpha > 0)
            paintShape(recipe, placed, rgba);
    }
}

}  // namespace clips
