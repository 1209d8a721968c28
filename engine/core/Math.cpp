/*
 * Inverts, bounds and combines 2-D affine maps. The inverse takes points back from the mapped
 * space, and the product lets a chain of maps be applied as one.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Affine Affine::inverse() const {
    const float det = determinant();
    // A map that flattens the plane cannot be undone; the result then sends every point to (0, 0).
    if (std::fabs(det) < 1e-12f)
        return Affine{0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // With a = 2, tx = 10 and no shear, r.a is 0.5 and r.tx is -5, so 16 maps back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rect Affine::bounds(const Rect& r) const {
    // Rotation or a negative scale can make any corner the extreme one.
    const Vec2 corners[] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}),
                            apply({r.x, r.y + r.height}), apply({r.x + r.width, r.y + r.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

Affine operator*(const Affine& l, const Affine& r) {
    return Affine{l.a * r.a + l.c * r.b,          l.b * r.a + l.d * r.b,
                  l.a * r.c + l.c * r.d,          l.b * r.c + l.d * r.d,
                  l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
}

}  // namespace engine
