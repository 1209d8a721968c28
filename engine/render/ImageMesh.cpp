/*
 * Turns an image into triangles with texture coordinates. The picture is first fitted to its box
 * and the fill amount clamped; an empty box or nothing to fill gives an empty mesh. A full fill,
 * whatever its method, is one quad, a partial horizontal or vertical fill is a smaller quad, and a
 * partial radial fill is a fan around a centre. Texture coordinates are measured against the whole
 * fitted box, so a partial fill crops the picture instead of squeezing it.
 */
#include "engine/render/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

// The smaller of the two ratios keeps the whole picture inside the box, centred. A 50x50 picture
// in a 200x100 box gets scale min(4, 2) = 2, so it becomes 100x100 with 50 free on either side.
Rect fitted(const Rect& box, Vec2 pictureSize, bool preserveAspect) {
    if (!preserveAspect || pictureSize.x <= 0 || pictureSize.y <= 0 || box.width <= 0 ||
        box.height <= 0) {
        return box;
    }
    const float scale = std::min(box.width / pictureSize.x, box.height / pictureSize.y);
    const float w = pictureSize.x * scale;
    const float h = pictureSize.y * scale;
    return Rect{box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

class MeshBuilder {
  public:
    explicit MeshBuilder(const Rect& r) : r_(r) {}

    int add(Vec2 p) {
        // Divides by the box's size, so no vertex may be added for an empty box; v is flipped
        // because local y runs up.
        const Vec2 uv{(p.x - r_.x) / r_.width, 1.0f - (p.y - r_.y) / r_.height};
        mesh_.vertices.push_back(MeshVertex{p, uv});
        return static_cast<int>(mesh_.vertices.size()) - 1;
    }
    void triangle(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
    void quad(const Rect& q) {
        const int a = add({q.x, q.y});
        const int b = add({q.x + q.width, q.y});
        const int c = add({q.x + q.width, q.y + q.height});
        const int d = add({q.x, q.y + q.height});
        triangle(a, b, c);
        triangle(a, c, d);
        mesh_.rectangle = true;
    }
    ImageMesh take() { return std::move(mesh_); }

  private:
    Rect r_;
    ImageMesh mesh_;
};

// Any origin but 1 fills from the left or bottom. With width 200, amount 0.25 and origin 1, the
// strip is 50 wide and starts at r.x + 150.
Rect linearFill(const Rect& r, FillMethod method, int origin, float amount) {
    if (method == FillMethod::Horizontal) {
        const float w = r.width * amount;
        return Rect{origin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    const float h = r.height * amount;
    return Rect{r.x, origin == 1 ? r.y + r.height - h : r.y, r.width, h};
}

// Angles in degrees, counter-clockwise from the right, y up.
struct Fan {
    Vec2 centre;
    float start = 0;  // where a clockwise fill begins
    float range = 360;
};

Fan fanOf(const Rect& r, FillMethod method, int origin) {
    // Brings any origin into 0..3, negative ones too, so it can index the tables: -1 gives 3.
    const int o = ((origin % 4) + 4) % 4;
    const float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    const float midX = r.x + r.width * 0.5f, midY = r.y + r.height * 0.5f;
    if (method == FillMethod::Radial360) {
        static constexpr float kStarts[4] = {90, 0, -90, 180};
        return Fan{{midX, midY}, kStarts[o], 360};
    }
    if (method == FillMethod::Radial180) {
        const Vec2 centres[4] = {{midX, top}, {right, midY}, {midX, bottom}, {left, midY}};
        static constexpr float kStarts[4] = {0, -90, 180, 90};
        return Fan{centres[o], kStarts[o], 180};
    }
    const Vec2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    static constexpr float kStarts[4] = {0, -90, 180, 90};
    return Fan{corners[o], kStarts[o], 90};
}

// Where a ray from inside (or on the edge of) the rectangle leaves it.
Vec2 exitPoint(const Rect& r, Vec2 from, float degrees) {
    const float dx = std::cos(degToRad(degrees));
    const float dy = std::sin(degToRad(degrees));
    float t = std::numeric_limits<float>::max();
    if (dx > kEpsilon)
        t = std::min(t, (r.x + r.width - from.x) / dx);
    if (dx < -kEpsilon)
        t = std::min(t, (r.x - from.x) / dx);
    if (dy > kEpsilon)
        t = std::min(t, (r.y + r.height - from.y) / dy);
    if (dy < -kEpsilon)
        t = std::min(t, (r.y - from.y) / dy);
    // From a point on the edge, rounding can make t slightly negative.
    t = std::max(t, 0.0f);
    return {from.x + dx * t, from.y + dy * t};
}

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// A fan of triangles from the centre to the rectangle's edge: the sweep's two ends and
// every corner between them, which is exact because the edge is straight between corners.
void radialFill(MeshBuilder& mesh, const Rect& r, const DrawImage& image, float amount) {
    const Fan fan = fanOf(r, image.fillMethod, image.fillOrigin);
    const float sweep = fan.range * amount;
    const bool clockwise = image.fillClockwise;
    // A counter-clockwise fill covers the same sector from its other end: Radial90 with origin 0
    // runs from 0 down to -90 clockwise, or from -90 up to 0.
    const float first = clockwise ? fan.start : fan.start - fan.range;
    // Turning from `first` by s degrees in the fill's own direction.
    auto angleAt = [&](float s) { return clockwise ? first - s : first + s; };
    std::vector<float> steps{0};
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (const Vec2& c : corners) {
        const Vec2 d = c - fan.centre;
        if (std::fabs(d.x) < kEpsilon && std::fabs(d.y) < kEpsilon)
            continue;
        const float a = std::atan2(d.y, d.x) * 180.0f / kPi;
        // For a clockwise Radial360 from the top of a square with amount 0.25, first and sweep are
        // both 90. The top-right corner at 45 degrees gives s = 45 and is kept; the top-left at
        // 135 gives -45, wrapped to 315, and is dropped.
        const float s = wrapDegrees(clockwise ? first - a : a - first);
        if (s > kEpsilon && s < sweep - kEpsilon)
            steps.push_back(s);
    }
    steps.push_back(sweep);
    // The corners were gathered in box order, but each triangle joins neighbouring steps of the
    // sweep.
    std::sort(steps.begin(), steps.end());
    const int centre = mesh.add(fan.centre);
    int previous = mesh.add(exitPoint(r, fan.centre, angleAt(steps.front())));
    for (std::size_t k = 1; k < steps.size(); ++k) {
        const int next = mesh.add(exitPoint(r, fan.centre, angleAt(steps[k])));
        mesh.triangle(centre, previous, next);
        previous = next;
    }
}

}  // namespace

ImageMesh imageMesh(const DrawImage& image, Vec2 pictureSize) {
    const Rect r = fitted(image.rect, pictureSize, image.preserveAspect);
    // NaN would slip through clamp and both amount tests below, so a non-finite amount, infinity
    // included, counts as 0.
    const float amount =
        std::clamp(std::isfinite(image.fillAmount) ? image.fillAmount : 0.0f, 0.0f, 1.0f);
    MeshBuilder mesh(r);
    if (r.width <= 0 || r.height <= 0 || amount <= 0)
        return mesh.take();
    if (amount >= 1) {
        mesh.quad(r);
    } else if (image.fillMethod == FillMethod::Horizontal ||
               image.fillMethod == FillMethod::Vertical) {
        mesh.quad(linearFill(r, image.fillMethod, image.fillOrigin, amount));
    } else {
        radialFill(mesh, r, image, amount);
    }
    return mesh.take();
}

}  // namespace engine
