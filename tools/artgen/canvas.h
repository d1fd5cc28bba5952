// A floating-point RGBA picture with the few painting operations the generated art needs:
// soft shapes drawn through signed distances, gradients, value noise, and PNG output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

Colour Mix(Colour a, Colour b, float t);
Colour WithAlpha(Colour c, float a);
float SmoothStep(float e0, float e1, float x);
float Clamp01(float x);

// Smooth value noise in 0..1 and a sum of octaves of it; `period` > 0 makes it tile.
float Noise(float x, float y, int seed, int period = 0);
float Fbm(float x, float y, int octaves, int seed, int period = 0);

class Canvas {
public:
    Canvas(int width, int height, Colour fill = {0, 0, 0, 0});
    int Width() const { return width_; }
    int Height() const { return height_; }
    Colour& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Colour& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Paints `c` over the pixel with coverage `coverage` (0..1), alpha-over.
    void Blend(int x, int y, Colour c, float coverage);
    // Adds light: c * coverage, clamped.
    void Add(int x, int y, Colour c, float coverage);
    // Calls `shade(x, y)` for every pixel centre (image y downwards) and paints its result over.
    void Paint(const std::function<Colour(float x, float y)>& shade);

    // Shapes with anti-aliased edges; `soft` widens the edge in pixels.
    void Circle(float cx, float cy, float radius, Colour c, float soft = 1);
    void Glow(float cx, float cy, float radius, Colour c, float strength = 1);  // additive
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Colour c,
                     float soft = 1);
    void Line(float x0, float y0, float x1, float y1, float width, Colour c, float soft = 1);
    void Polygon(const std::vector<std::pair<float, float>>& points, Colour c, float soft = 1);

    bool WritePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

// Distance from a point to a rounded rectangle / a segment / a polygon's edge (negative inside).
float RoundedRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r);
float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1);
float PolygonDistance(float px, float py, const std::vector<std::pair<float, float>>& points);

}  // namespace artgen
