// Sprites: the flame flip-book, smoke, spark, coal, flask icon, marks and the UI's panels,
// buttons, toggle and slider pieces. UI pieces are near-white so that a tint colours them.
#include <cmath>

#include "art.h"

namespace artgen {

namespace {
constexpr float kPi = 3.14159265f;

Colour FireRamp(float t) {
    // 0: transparent deep red ... 1: white-yellow core.
    Colour deep{0.55f, 0.06f, 0.02f, 0}, red{0.9f, 0.22f, 0.04f, 0.8f}, orange{1.0f, 0.55f, 0.1f, 1},
        yellow{1.0f, 0.85f, 0.35f, 1}, white{1.0f, 0.97f, 0.8f, 1};
    if (t < 0.25f) return Mix(deep, red, t / 0.25f);
    if (t < 0.5f) return Mix(red, orange, (t - 0.25f) / 0.25f);
    if (t < 0.8f) return Mix(orange, yellow, (t - 0.5f) / 0.3f);
    return Mix(yellow, white, (t - 0.8f) / 0.2f);
}
}  // namespace

// 4 x 4 frames of 64 px. Frame f sits in column f % 4 and row f / 4 counted from the bottom of
// the picture, so a texture offset of (column / 4, row / 4) shows it. The flame loops seamlessly.
Canvas FlameSheet() {
    const int frame = 64, n = 4;
    Canvas c(frame * n, frame * n);
    for (int f = 0; f < n * n; ++f) {
        int col = f % n, rowFromBottom = f / n;
        int ox = col * frame, oy = (n - 1 - rowFromBottom) * frame;
        float phase = static_cast<float>(f) / (n * n);
        for (int y = 0; y < frame; ++y) {
            for (int x = 0; x < frame; ++x) {
                float u = (x + 0.5f) / frame * 2 - 1;        // -1..1
                float v = 1 - (y + 0.5f) / frame;            // 0 bottom .. 1 top
                // Turbulence rising through the flame; the period makes the loop seamless.
                float nx = (u + 1) * 1.5f, ny = v * 2.0f - phase * 4.0f;
                float turb = Fbm(nx, ny + 8, 3, 11, 4) - 0.5f;
                float sway = std::sin((phase + v * 0.5f) * 2 * kPi) * 0.1f * v;
                float uu = u + turb * 0.7f * v + sway;
                // A teardrop: a round belly low down, tapering to a tip.
                float vv = v + turb * 0.25f * v;
                float belly = 0.28f;
                float width = vv < belly ? 0.74f * std::sqrt(std::max(0.0f, 1 - std::pow((belly - vv) / 0.25f, 2.0f)))
                                         : 0.74f * std::pow(std::max(0.0f, 1 - (vv - belly) / 0.68f), 0.85f);
                float body = 1 - std::fabs(uu) / std::max(1e-3f, width);
                if (width <= 1e-3f) body = 0;
                float tongue = Fbm(nx * 1.7f, ny * 1.7f, 3, 29, 4);
                float heat = body * (1.15f - 0.75f * v) + (body > -0.2f ? (tongue - 0.5f) * 0.5f * v : 0.0f);
                heat = Clamp01(heat * 1.25f);
                if (heat <= 0.02f) continue;
                Colour col2 = FireRamp(heat * 0.95f);
                col2.a = Clamp01(SmoothStep(0.02f, 0.3f, heat));
                c.Blend(ox + x, oy + y, col2, 1);
            }
        }
    }
    return c;
}

Canvas SmokePuff() {
    const int s = 64;
    Canvas c(s, s);
    c.Paint([&](float x, float y) {
        float u = x / s * 2 - 1, v = y / s * 2 - 1;
        float r = std::sqrt(u * u + v * v);
        float n = Fbm(x / 12.0f, y / 12.0f, 4, 5);
        float a = Clamp01((1 - r * (0.9f + 0.5f * n)) * 1.6f) * (0.55f + 0.45f * n);
        float shade = 0.75f + 0.25f * (1 - v) * 0.5f + 0.1f * n;
        return Colour{shade, shade, shade * 1.02f, a};
    });
    return c;
}

Canvas Spark() {
    const int s = 32;
    Canvas c(s, s);
    c.Paint([&](float x, float y) {
        float u = x / s * 2 - 1, v = y / s * 2 - 1;
        float r = std::sqrt(u * u + v * v);
        float core = std::exp(-r * r * 18), halo = std::exp(-r * r * 4) * 0.5f;
        float a = Clamp01(core + halo);
        return Colour{1.0f, 0.75f + 0.25f * core, 0.35f + 0.6f * core, a};
    });
    return c;
}

// A lump of glowing coal: the picture of a won level.
Canvas Coal() {
    const int s = 128;
    Canvas c(s, s);
    std::vector<std::pair<float, float>> lump;
    for (int i = 0; i < 24; ++i) {
        float a = static_cast<float>(i) / 24 * 2 * kPi;
        float r = 44 + 10 * (Noise(std::cos(a) * 2 + 3, std::sin(a) * 2 + 3, 7) - 0.5f) * 2;
        lump.push_back({64 + r * std::cos(a) * 1.1f, 70 + r * std::sin(a) * 0.85f});
    }
    c.Glow(64, 72, 64, {1.0f, 0.35f, 0.05f, 0.8f}, 1.0f);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            float d = PolygonDistance(x + 0.5f, y + 0.5f, lump);
            if (d > 1) continue;
            float n = Fbm(x / 14.0f, y / 14.0f, 4, 3);
            float ridge = 1 - std::fabs(n - 0.5f) * 2;  // thin bright lines where n ~ 0.5
            float crack = std::pow(Clamp01((ridge - 0.9f) / 0.1f), 1.5f) * SmoothStep(-2, -12, d);
            // Facets lit from above, hot cracks between them.
            float facet = 0.1f + 0.12f * Fbm(x / 7.0f, y / 7.0f, 3, 9) +
                          0.14f * Clamp01((80 - y) / 60.0f) - 0.08f * Clamp01(-d / 40);
            Colour rock{facet, facet * 0.9f, facet * 0.85f, 1};
            Colour hot = Mix(Colour{1.0f, 0.35f, 0.05f, 1}, Colour{1.0f, 0.85f, 0.4f, 1}, crack);
            Colour px = Mix(rock, hot, crack);
            c.Blend(x, y, px, Clamp01(0.5f - d));
        }
    }
    return c;
}

// The flask of the level selection's bonus icons.
Canvas FlaskIcon() {
    const int s = 64;
    Canvas c(s, s);
    c.Glow(32, 38, 30, {0.3f, 1.0f, 0.45f, 0.5f}, 0.6f);
    Colour outline{0.1f, 0.08f, 0.06f, 1};
    c.Circle(32, 40, 19, outline, 1);
    c.RoundedRect(25, 8, 39, 28, 3, outline, 1);
    c.Circle(32, 40, 16.5f, {0.75f, 0.9f, 0.88f, 1}, 1);
    c.RoundedRect(27.5f, 11, 36.5f, 28, 2, {0.75f, 0.9f, 0.88f, 1}, 1);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            float d = std::hypot(x + 0.5f - 32, y + 0.5f - 40) - 15;
            if (y + 0.5f < 36 || d > 1) continue;
            float t = (y - 36) / 20.0f;
            c.Blend(x, y, Mix(Colour{0.5f, 1.0f, 0.55f, 1}, Colour{0.1f, 0.6f, 0.25f, 1}, t),
                    Clamp01(0.5f - d));
        }
    }
    c.RoundedRect(26, 5, 38, 13, 2, {0.62f, 0.42f, 0.24f, 1}, 1);
    c.Circle(25, 36, 3, {1, 1, 1, 0.8f}, 1.5f);
    return c;
}

// A bonus already taken: a warm gold tick in a dark ring.
Canvas TakenMark() {
    const int s = 64;
    Canvas c(s, s);
    c.Circle(32, 32, 28, {0.12f, 0.08f, 0.05f, 0.85f}, 1);
    c.Circle(32, 32, 25, {0.95f, 0.7f, 0.25f, 1}, 1);
    c.Circle(32, 32, 21, {0.25f, 0.15f, 0.07f, 1}, 1);
    c.Line(19, 33, 28, 42, 7, {1.0f, 0.85f, 0.4f, 1});
    c.Line(28, 42, 45, 22, 7, {1.0f, 0.85f, 0.4f, 1});
    return c;
}

// A tintable check for toggles.
Canvas CheckMark() {
    const int s = 64;
    Canvas c(s, s);
    c.Line(14, 33, 27, 46, 9, {1, 1, 1, 1});
    c.Line(27, 46, 50, 17, 9, {1, 1, 1, 1});
    return c;
}

// 64 x 64, corners of 20 px: slice it 24 px from each edge.
Canvas Panel() {
    const int s = 64;
    Canvas c(s, s);
    c.Paint([&](float x, float y) {
        float d = RoundedRectDistance(x, y, 1, 1, s - 1, s - 1, 20);
        if (d > 1) return Colour{1, 1, 1, 0};
        float a = Clamp01(0.5f - d);
        float rim = SmoothStep(-4, -1.5f, d);  // a lighter border
        float g = 0.86f + 0.08f * rim;
        return Colour{g, g, g, a * (0.92f + 0.08f * rim)};
    });
    return c;
}

// A raised button, lighter at the top with a highlight and a darker lower lip; slice at 24 px.
Canvas Button() {
    const int s = 64;
    Canvas c(s, s);
    c.Paint([&](float x, float y) {
        float d = RoundedRectDistance(x, y, 1, 1, s - 1, s - 1, 18);
        if (d > 1) return Colour{1, 1, 1, 0};
        float a = Clamp01(0.5f - d);
        float t = y / s;
        float g = 1.0f - 0.22f * t;
        float rim = SmoothStep(-3, -1, d);
        if (y < s * 0.2f) g += 0.05f * (1 - rim);
        if (y > s * 0.85f) g -= 0.12f;
        g = g * (1 - 0.25f * rim);
        return Colour{g, g, g, a};
    });
    return c;
}

// A toggle's box: a rounded frame with a dim inside, for a check on top.
Canvas ToggleBox() {
    const int s = 64;
    Canvas c(s, s);
    c.RoundedRect(4, 4, 60, 60, 12, {1, 1, 1, 1}, 1);
    c.RoundedRect(10, 10, 54, 54, 8, {0.25f, 0.25f, 0.25f, 1}, 1);
    return c;
}

// The slider's knob: a shaded disc.
Canvas SliderKnob() {
    const int s = 64;
    Canvas c(s, s);
    c.Circle(32, 34, 27, {0, 0, 0, 0.35f}, 3);
    c.Paint([&](float x, float y) {
        float d = std::hypot(x - 32, y - 31) - 26;
        if (d > 1) return Colour{1, 1, 1, 0};
        float g = 1.0f - 0.3f * (y / s) - 0.15f * SmoothStep(-4, 0, d);
        return Colour{g, g, g, Clamp01(0.5f - d)};
    });
    return c;
}

}  // namespace artgen
