/*
 * Paints shapes, light and noise into an array of float RGBA pixels and writes it out as a PNG.
 * The edged shapes share one path: clip a padded bounding box to the picture, measure a signed
 * distance at each pixel centre, turn it into coverage and hand that to Blend. Glow takes a
 * similar route but ends in Add. Each call works on what earlier calls left in the pixels, so
 * drawing order shows in the result. The noise functions depend on nothing but their arguments, so
 * a picture built on them comes out the same each time.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace artgen {

float Clamp01(float x) { return std::min(1.0f, std::max(0.0f, x)); }

// The edges must differ, as their difference is the divisor. With e0 above e1 the ramp falls
// instead of rising. Halfway between them t is 0.5 and so is the result.
float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour WithAlpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }

namespace {
// Mixes in unsigned arithmetic, where overflow wraps and negative coordinates are well defined.
// The low 24 bits fit a float exactly, giving a value from 0 to 1 with both ends included.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}
// C++ remainders keep the sign of the dividend: with period 4, -1 % 4 is -1, which is moved up to
// 3. A period of 0 or less means no tiling.
int Wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    return v < 0 ? v + period : v;
}
}  // namespace

// Blends the hashes of the four surrounding lattice points, with eased weights so that no creases
// show at cell borders. floor rather than a plain cast keeps negative positions right: -0.5 lies
// in cell -1 with fraction 0.5.
float Noise(float x, float y, int seed, int period) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [&](int ix, int iy) { return Hash(Wrap(ix, period), Wrap(iy, period), seed); };
    float a = h(x0, y0), b = h(x0 + 1, y0), c = h(x0, y0 + 1), d = h(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm(float x, float y, int octaves, int seed, int period) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + i * 31, period) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        // The period grows with the coordinates; otherwise the finer octaves would repeat at the
        // wrong distance and the tile would show a seam.
        if (period > 0) period *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

// Colours are stored without premultiplied alpha, hence the division by outA. Half coverage of an
// opaque colour over an opaque pixel gives their average; over an empty pixel it keeps the full
// colour at alpha 0.5. Pixels outside the picture are ignored.
void Canvas::Blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    Colour& d = At(x, y);
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

void Canvas::Add(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Colour& d = At(x, y);
    float k = c.a * coverage;
    d.r = std::min(1.0f, d.r + c.r * k);
    d.g = std::min(1.0f, d.g + c.g * k);
    d.b = std::min(1.0f, d.b + c.b * k);
    // Alpha rises along with the light, so a glow on a transparent canvas becomes visible.
    d.a = std::min(1.0f, d.a + k);
}

void Canvas::Paint(const std::function<Colour(float, float)>& shade) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) Blend(x, y, shade(x + 0.5f, y + 0.5f), 1);
    }
}

void Canvas::Circle(float cx, float cy, float radius, Colour c, float soft) {
    int x0 = std::max(0, static_cast<int>(cx - radius - soft - 1));
    int x1 = std::min(width_ - 1, static_cast<int>(cx + radius + soft + 1));
    int y0 = std::max(0, static_cast<int>(cy - radius - soft - 1));
    int y1 = std::min(height_ - 1, static_cast<int>(cy + radius + soft + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            // The edge is a ramp `soft` pixels wide, centred on the outline. With soft 1, a
            // distance of -0.5 gives full coverage, 0 gives half and 0.5 gives none.
            Blend(x, y, c, Clamp01(0.5f - d / soft));
        }
    }
}

void Canvas::Glow(float cx, float cy, float radius, Colour c, float strength) {
    int x0 = std::max(0, static_cast<int>(cx - radius));
    int x1 = std::min(width_ - 1, static_cast<int>(cx + radius));
    int y0 = std::max(0, static_cast<int>(cy - radius));
    int y1 = std::min(height_ - 1, static_cast<int>(cy + radius));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Light falls with the square of t: full strength at the centre, a quarter at half the
            // radius, nothing at the rim.
            float t = 1 - std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (t > 0) Add(x, y, c, t * t * strength);
        }
    }
}

// Shrinks the rectangle by r, measures the distance to that inner box, then subtracts r, which
// rounds the corners. For a 10 by 10 square with r 2, the middle of a side gives 2 - 2 = 0 and the
// centre gives -3 - 2 = -5.
float RoundedRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

void Canvas::RoundedRect(float x0, float y0, float x1, float y1, float radius, Colour c,
                         float soft) {
    for (int y = std::max(0, int(y0 - soft - 1)); y < std::min(height_, int(y1 + soft + 2)); ++y) {
        for (int x = std::max(0, int(x0 - soft - 1)); x < std::min(width_, int(x1 + soft + 2));
             ++x) {
            float d = RoundedRectDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius);
            Blend(x, y, c, Clamp01(0.5f - d / soft));
        }
    }
}

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0;
    float l2 = dx * dx + dy * dy;
    // Clamping t makes points beyond an end measure to that end, which gives lines round caps. A
    // segment of zero length counts as a single point.
    float t = l2 > 0 ? Clamp01(((px - x0) * dx + (py - y0) * dy) / l2) : 0;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Colour c, float soft) {
    float pad = width + soft + 1;
    for (int y = std::max(0, int(std::min(y0, y1) - pad));
         y < std::min(height_, int(std::max(y0, y1) + pad)); ++y) {
        for (int x = std::max(0, int(std::min(x0, x1) - pad));
             x < std::min(width_, int(std::max(x0, x1) + pad)); ++x) {
            float d = SegmentDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1) - width / 2;
            Blend(x, y, c, Clamp01(0.5f - d / soft));
        }
    }
}

// The distance is to the nearest edge; the sign comes from counting the edges crossed by a ray
// towards larger x, an odd count meaning inside. `j` trails `i` and starts at the last point, so
// the outline closes itself.
float PolygonDistance(float px, float py, const std::vector<std::pair<float, float>>& pts) {
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        d = std::min(d, SegmentDistance(px, py, xi, yi, xj, yj));
        // The first test holds only when the two ends differ in y, so the division after it is
        // never by zero.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -d : d;
}

void Canvas::Polygon(const std::vector<std::pair<float, float>>& pts, Colour c, float soft) {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (auto [x, y] : pts) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    for (int y = std::max(0, int(minY - soft - 1)); y < std::min(height_, int(maxY + soft + 2));
         ++y) {
        for (int x = std::max(0, int(minX - soft - 1)); x < std::min(width_, int(maxX + soft + 2));
             ++x) {
            float d = PolygonDistance(x + 0.5f, y + 0.5f, pts);
            Blend(x, y, c, Clamp01(0.5f - d / soft));
        }
    }
}

bool Canvas::WritePng(const std::string& path) const {
    std::vector<uint8_t> bytes(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Colour& c = pixels_[i];
        // Clamping comes first because a channel may lie outside 0..1 and would not fit a byte.
        // Adding 0.5 rounds to nearest: 0.5 becomes 128.
        bytes[i * 4 + 0] = static_cast<uint8_t>(Clamp01(c.r) * 255 + 0.5f);
        bytes[i * 4 + 1] = static_cast<uint8_t>(Clamp01(c.g) * 255 + 0.5f);
        bytes[i * 4 + 2] = static_cast<uint8_t>(Clamp01(c.b) * 255 + 0.5f);
        bytes[i * 4 + 3] = static_cast<uint8_t>(Clamp01(c.a) * 255 + 0.5f);
    }
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace artgen
