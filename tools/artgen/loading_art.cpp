// Loading pictures: a small ray tracer paints the game's room by night — floorboards, stone walls,
// the tile board with furniture, a brazier and the hearth — then adds glow, grain and a vignette
// so that it reads as a painting.
#include <cmath>
#include <vector>

#include "art.h"

namespace artgen {

namespace {

// IntersectBox walks x, y and z as three consecutive floats starting at `x`, so keep their order
// and put nothing between them.
struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The vector must not have zero length.
V3 Norm(V3 a) { return a * (1.0f / std::sqrt(Dot(a, a))); }

enum class Surface { Plain, Floor, Wall, Tile, Wood };

// An axis-aligned box, with `lo` the smaller corner on each axis; IntersectBox relies on that for
// the direction of its normals.
struct Box {
    V3 lo, hi;
    Colour colour;
    Surface surface = Surface::Plain;
    // Only compared with zero: any positive value makes the box show one flat ember colour and
    // cast no shadow.
    float glow = 0;  // emissive
};

// The nearest hit so far. `t` starts huge so that the first real hit wins, and a null `box` means
// a miss. The pointer leads into the scene's vector, so it holds only while no box is added.
struct Hit {
    float t = 1e30f;
    V3 p, n;
    const Box* box = nullptr;
};

// Cuts the ray against the three pairs of planes, keeping the latest entry in t0 and the earliest
// exit in t1; the ray misses once entry comes after exit. `hit` changes only when this box is
// nearer than what it already holds.
bool IntersectBox(V3 o, V3 d, const Box& b, Hit& hit) {
    float t0 = -1e30f, t1 = 1e30f;
    int axis = -1;
    float sign = 0;
    const float* oo = &o.x;
    const float* dd = &d.x;
    const float* lo = &b.lo.x;
    const float* hi = &b.hi.x;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these planes cannot be divided by its direction: either it runs
        // outside them for good, or this axis sets no limit.
        if (std::fabs(dd[i]) < 1e-9f) {
            if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - oo[i]) / dd[i], c = (hi[i] - oo[i]) / dd[i];
        // The ray enters by the low face unless it travels towards smaller values. From y 5
        // straight down onto the floor (-0.2 to 0), a is 5.2 and c is 5; after the swap it enters
        // at 5 with the normal pointing up.
        float s = -1;
        if (a > c) {
            std::swap(a, c);
            s = 1;
        }
        if (a > t0) {
            t0 = a;
            axis = i;
            sign = s;
        }
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    // Drops boxes behind the start and boxes the ray starts inside.
    if (t0 < 1e-4f || t0 >= hit.t || axis < 0) return false;
    hit.t = t0;
    hit.p = o + d * t0;
    hit.n = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
    hit.box = &b;
    return true;
}

// `fire` and `hearth` serve twice: Shade lights the room from them, and LoadingArt paints its
// glows where they project. `fov` is the vertical angle in degrees.
struct Scene {
    std::vector<Box> boxes;
    V3 fire;              // the main firelight
    Colour fireColour{1.0f, 0.55f, 0.22f, 1};
    V3 hearth;            // a second, dimmer glow
    V3 eye, target;
    float fov = 50;
};

// `h` is the height of the table top above the room's floor, not above the board. The legs start
// at y 0, so on the board their feet are sunk into the tiles.
void AddTable(Scene& s, float x, float z, float w, float d, float h, Colour wood) {
    s.boxes.push_back({{x - w / 2, h - 0.06f, z - d / 2}, {x + w / 2, h, z + d / 2}, wood, Surface::Wood});
    for (float lx : {x - w / 2 + 0.06f, x + w / 2 - 0.1f}) {
        for (float lz : {z - d / 2 + 0.06f, z + d / 2 - 0.1f}) {
            s.boxes.push_back({{lx, 0, lz}, {lx + 0.05f, h - 0.06f, lz + 0.05f}, Mix(wood, {0, 0, 0, 1}, 0.3f)});
        }
    }
}

void AddBrazier(Scene& s, float x, float z) {
    s.boxes.push_back({{x - 0.25f, 0.0f, z - 0.25f}, {x + 0.25f, 0.3f, z + 0.25f}, {0.2f, 0.2f, 0.22f, 1}});
    // The positive glow keeps the coals from blocking the firelight placed above them.
    s.boxes.push_back({{x - 0.2f, 0.3f, z - 0.2f}, {x + 0.2f, 0.36f, z + 0.2f}, {1.0f, 0.45f, 0.1f, 1},
                       Surface::Plain, 1.0f});
}

Scene BoardScene(int variant) {
    Scene s;
    const Colour wood{0.5f, 0.3f, 0.16f, 1}, darkWood{0.32f, 0.18f, 0.1f, 1};
    // Room: floor, back wall and a side wall.
    s.boxes.push_back({{-8, -0.2f, -8}, {8, 0, 8}, {0.3f, 0.18f, 0.1f, 1}, Surface::Floor});
    s.boxes.push_back({{-8, 0, 4.5f}, {8, 5, 5.2f}, {0.52f, 0.48f, 0.44f, 1}, Surface::Wall});
    s.boxes.push_back({{-6.2f, 0, -8}, {-5.5f, 5, 5}, {0.5f, 0.46f, 0.42f, 1}, Surface::Wall});
    s.boxes.push_back({{-8, 4.2f, 4.0f}, {8, 4.6f, 4.6f}, darkWood, Surface::Wood});
    // The board: a 4 x 4 grid of stone flags.
    const int n = variant == 1 ? 5 : 4;
    // Variant 1 gets 5 by 5 tiles, the others 4 by 4, centred on the origin one unit apart. Each
    // tile is 0.94 wide, which leaves a gap of 0.06 as the joint.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            float x = i - (n - 1) / 2.0f, z = j - (n - 1) / 2.0f;
            // A fixed rule instead of a random pick, so the picture repeats. In variant 1 the tile
            // i 1, j 1 gives 11 and i 3, j 0 gives 22, and both are bonus tiles.
            bool bonus = (i * 7 + j * 3 + variant) % 11 == 0;
            Colour stone = bonus ? Colour{0.72f, 0.58f, 0.36f, 1} : Colour{0.62f, 0.52f, 0.42f, 1};
            s.boxes.push_back({{x - 0.47f, 0, z - 0.47f}, {x + 0.47f, 0.22f, z + 0.47f}, stone, Surface::Tile});
        }
    }
    float top = 0.22f;
    // Furniture on the board.
    auto onBoard = [&](float x, float z) { return V3{x - (n - 1) / 2.0f, top, z - (n - 1) / 2.0f}; };
    // Tile indices become the centre of the tile's upper face: with n 4, (1, 1) lands at x -0.5, z
    // -0.5.
    V3 a = onBoard(1, 1), b = onBoard(2, 2), c = onBoard(0, 3), d = onBoard(3, 0);
    // Shifted by half a tile so that the 1.8 wide top lies across two tiles.
    AddTable(s, a.x + 0.5f, a.z, 1.8f, 0.8f, top + 0.7f, wood);
    for (auto& box : s.boxes) (void)box;
    s.boxes.push_back({{b.x - 0.25f, top, b.z - 0.25f}, {b.x + 0.25f, top + 0.45f, b.z + 0.25f},
                       {0.55f, 0.33f, 0.18f, 1}, Surface::Wood});  // stool
    s.boxes.push_back({{c.x - 0.45f, top, c.z - 0.3f}, {c.x + 1.45f, top + 0.4f, c.z + 0.3f}, darkWood,
                       Surface::Wood});  // bench
    s.boxes.push_back({{d.x - 0.3f, top, d.z - 0.3f}, {d.x + 0.3f, top + 0.8f, d.z + 0.3f},
                       {0.6f, 0.42f, 0.25f, 1}, Surface::Wood});  // barrel
    s.boxes.push_back({{d.x - 0.24f, top + 0.8f, d.z - 0.24f}, {d.x + 0.24f, top + 0.82f, d.z + 0.24f},
                       {0.25f, 0.45f, 0.8f, 1}});  // water
    V3 start = onBoard(0, 0);
    AddBrazier(s, start.x, start.z);
    for (auto& box : s.boxes) {
        if (box.glow > 0) {
            box.lo.y += top;
            box.hi.y += top;
        }
    }
    s.boxes.back().lo.y -= 0;  // keep the coals where the brazier is
    s.fire = {start.x, top + 0.9f, start.z};
    // Using n - 1 keeps the hearth in the corner opposite the brazier on either board size.
    V3 goal = onBoard(static_cast<float>(n - 1), static_cast<float>(n - 1));
    s.boxes.push_back({{goal.x - 0.4f, top, goal.z - 0.4f}, {goal.x + 0.4f, top + 0.35f, goal.z + 0.4f},
                       {0.4f, 0.38f, 0.36f, 1}, Surface::Wall});  // hearth stones
    s.hearth = {goal.x, top + 0.8f, goal.z};
    // Shelves along the back wall.
    s.boxes.push_back({{-3.5f, 0, 3.6f}, {-0.5f, 2.0f, 4.5f}, darkWood, Surface::Wood});
    s.boxes.push_back({{2.0f, 0, 3.8f}, {3.2f, 1.1f, 4.5f}, wood, Surface::Wood});
    if (variant == 0) {
        s.eye = {0.5f, 6.5f, -5.0f};
        s.target = {0, 0.2f, 0.3f};
        s.fov = 48;
    } else if (variant == 1) {
        s.eye = {-3.8f, 4.2f, -4.6f};
        s.target = {0.3f, 0.4f, 0.6f};
        s.fov = 50;
    } else {
        s.eye = {3.6f, 3.0f, -4.4f};
        s.target = {-0.2f, 0.6f, 0.8f};
        s.fov = 55;
    }
    return s;
}

// Scales the box's colour by a brightness `k` worked out from the world position, so patterns stay
// put when the camera moves.
Colour SurfaceColour(const Box& b, V3 p, V3 n) {
    Colour c = b.colour;
    float k = 1;
    switch (b.surface) {
        case Surface::Floor: {
            float plank = std::floor(p.z / 0.3f);
            // Each plank slides by its own amount, so the end joints, 4 units apart, do not line
            // up across the floor.
            float along = p.x + Noise(plank * 1.3f, 0.5f, 6) * 4.0f;
            // Distance to the nearest long seam in plank widths: the limit of 0.03 below is 0.009
            // units on each side. seamX is scaled back to units instead.
            float seamZ = std::fabs(p.z / 0.3f - std::round(p.z / 0.3f));
            float seamX = std::fabs(along / 4.0f - std::round(along / 4.0f)) * 4.0f;
            k = 0.8f + 0.35f * Noise(plank * 3.1f, std::floor(along / 4.0f), 4);
            k *= 0.85f + 0.15f * Fbm(p.x * 4, p.z * 40, 2, 8);
            if (seamZ < 0.03f || seamX < 0.012f) k *= 0.5f;
            break;
        }
        case Surface::Wall: {
            // Runs along the wall: z on faces that look along x, otherwise x.
            float u = std::fabs(n.x) > 0.5f ? p.z : p.x;
            float row = std::floor(p.y / 0.42f);
            // Odd rows move by 0.45, half a block, to give a brick bond.
            float bu = (u + (static_cast<int>(row) % 2) * 0.45f) / 0.9f;
            float fu = bu - std::floor(bu), fv = p.y / 0.42f - row;
            k = 0.75f + 0.4f * Noise(std::floor(bu) * 2.3f, row * 1.7f, 12);
            k *= 0.8f + 0.3f * Fbm(u * 3, p.y * 3, 3, 5);
            // The outer rim of each block is darkened as mortar.
            if (fu < 0.05f || fu > 0.95f || fv < 0.07f || fv > 0.93f) k *= 0.4f;
            break;
        }
        case Surface::Tile: {
            k = 0.88f + 0.2f * Fbm(p.x * 5, p.z * 5, 3, 17);
            break;
        }
        case Surface::Wood: {
            // The noise changes far faster with height than sideways, which draws it out into thin
            // horizontal grain on upright faces.
            k = 0.8f + 0.3f * Fbm(p.x * 2 + p.z * 2, p.y * 30, 3, 23);
            break;
        }
        case Surface::Plain:
            break;
    }
    return {c.r * k, c.g * k, c.b * k, 1};
}

// Returns 0.15 rather than 0 for a blocked light, so that shadows keep some of its colour.
float Visibility(const Scene& s, V3 p, V3 light) {
    V3 d = light - p;
    float len = std::sqrt(Dot(d, d));
    d = d * (1 / len);
    Hit h;
    // Starting just short of the light makes IntersectBox refuse anything beyond it: for a light 3
    // units away, only boxes nearer than 2.95 can cast a shadow.
    h.t = len - 0.05f;
    for (const Box& b : s.boxes) {
        if (b.glow > 0) continue;
        if (IntersectBox(p + d * 0.01f, d, b, h)) return 0.15f;
    }
    return 1;
}

// Finds the nearest box along the ray, then lights that point with a dim ambient and three point
// lights. A miss gives the night colour; glowing boxes return early, unlit and without the tone
// curve.
Colour Shade(const Scene& s, V3 o, V3 d) {
    Hit h;
    for (const Box& b : s.boxes) IntersectBox(o, d, b, h);
    if (!h.box) return {0.08f, 0.07f, 0.16f, 1};
    if (h.box->glow > 0) return {1.0f, 0.6f, 0.2f, 1};
    Colour albedo = SurfaceColour(*h.box, h.p, h.n);
    // Lifts the point off its surface so that the shadow rays do not strike the box they start
    // from.
    V3 p = h.p + h.n * 0.002f;
    Colour light{0.07f, 0.07f, 0.14f, 1};  // cool night ambient
    auto addPoint = [&](V3 lp, Colour lc, float power) {
        V3 l = lp - p;
        float dist2 = Dot(l, l);
        float ndl = std::max(0.0f, Dot(h.n, Norm(l)));
        // The 1 in the divisor keeps the light finite close to its source: the fire's 3.2 becomes
        // about 1.68 at distance 1.
        float att = power / (1 + dist2 * 0.9f);
        float vis = Visibility(s, p, lp);
        light.r += lc.r * ndl * att * vis;
        light.g += lc.g * ndl * att * vis;
        light.b += lc.b * ndl * att * vis;
    };
    addPoint(s.fire, s.fireColour, 3.2f);
    addPoint(s.hearth, {1.0f, 0.45f, 0.15f, 1}, 1.6f);
    addPoint({2, 6, -3}, {0.35f, 0.35f, 0.6f, 1}, 1.2f);  // moonlight through a window
    Colour c{albedo.r * light.r, albedo.g * light.g, albedo.b * light.b, 1};
    // Filmic-ish curve.
    auto tone = [](float v) { return v / (1 + v) * 1.35f; };
    // The curve compresses bright values: 1 becomes 0.675. It still passes 1 for inputs above
    // about 2.86, so LoadingArt clamps at the end.
    return {tone(c.r), tone(c.g), tone(c.b), 1};
}

// Maps a world point to picture pixels with the same axes and focal length that LoadingArt uses
// for its rays. Change both together, or the painted flames drift off the brazier. The point must
// lie in front of the eye.
void Project(const Scene& s, V3 p, int w, int h, float& sx, float& sy) {
    V3 f = Norm(s.target - s.eye), r = Norm(Cross({0, 1, 0}, f)), u = Cross(f, r);
    V3 q = p - s.eye;
    // Multiplying by pi / 360 gives half the angle in radians; `fl` is the focal length in pixels,
    // about 606 for 48 degrees and a height of 540.
    float z = Dot(q, f), fl = 0.5f * h / std::tan(s.fov * 3.14159f / 360);
    sx = w / 2.0f + Dot(q, r) / z * fl;
    sy = h / 2.0f - Dot(q, u) / z * fl;
}

}  // namespace

// The order matters: the traced room first, then the fire and embers added over it, and last the
// grain and vignette, which must cover both.
Canvas LoadingArt(int variant) {
    const int w = 960, h = 540;
    Canvas c(w, h, {0, 0, 0, 1});
    Scene s = BoardScene(variant);
    V3 f = Norm(s.target - s.eye), r = Norm(Cross({0, 1, 0}, f)), u = Cross(f, r);
    float fl = 0.5f * h / std::tan(s.fov * 3.14159f / 360);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Colour sum{0, 0, 0, 1};
            for (int k = 0; k < 2; ++k) {  // two samples per pixel smooth the edges
                // The samples sit on a diagonal, at (0.25, 0.75) and (0.75, 0.25), so both upright
                // and level edges are smoothed.
                float ox = x + 0.25f + 0.5f * k, oy = y + 0.25f + 0.5f * (1 - k);
                // `u` is subtracted because picture rows run downwards while `u` points up.
                V3 d = Norm(f * fl + r * (ox - w / 2.0f) - u * (oy - h / 2.0f));
                Colour px = Shade(s, s.eye, d);
                sum.r += px.r * 0.5f;
                sum.g += px.g * 0.5f;
                sum.b += px.b * 0.5f;
            }
            c.At(x, y) = sum;
        }
    }
    // Fire glows and flames where the brazier and the hearth are.
    float fx, fy, hx, hy;
    Project(s, s.fire, w, h, fx, fy);
    Project(s, s.hearth, w, h, hx, hy);
    c.Glow(fx, fy, 220, {1.0f, 0.45f, 0.12f, 1}, 0.35f);
    c.Glow(hx, hy, 140, {1.0f, 0.4f, 0.1f, 1}, 0.25f);
    for (int i = 0; i < 5; ++i) {
        // Five flames 7 pixels apart, 26, 36, 46, 36 and 26 high, with tips leaning left and right
        // in turn.
        float dx = (i - 2) * 7.0f, hgt = 46 - std::fabs(i - 2.0f) * 10;
        c.Polygon({{fx + dx - 9, fy + 26}, {fx + dx + 9, fy + 26}, {fx + dx + (i % 2 ? 4.0f : -4.0f), fy + 26 - hgt}},
                  {1.0f, 0.5f + 0.1f * i, 0.12f, 0.85f}, 3);
    }
    c.Glow(fx, fy + 12, 30, {1.0f, 0.9f, 0.6f, 1}, 0.8f);
    // Embers rising.
    for (int i = 0; i < 40; ++i) {
        // Embers spread up to 80 pixels to either side and 30 to 250 above the fire.
        float ex = fx + (Noise(i * 1.7f, 0, 3) - 0.5f) * 160;
        float ey = fy - 30 - Noise(i * 2.3f, 1, 4) * 220;
        c.Glow(ex, ey, 5 + 4 * Noise(i * 0.7f, 2, 5), {1.0f, 0.6f, 0.2f, 1}, 0.9f);
    }
    // Painted grain and a vignette.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Colour& px = c.At(x, y);
            float stroke = 0.93f + 0.14f * Fbm(x / 9.0f + y / 23.0f, y / 5.0f - x / 31.0f, 3, 41);
            float vx = (x - w / 2.0f) / (w / 2.0f), vy = (y - h / 2.0f) / (h / 2.0f);
            // Full brightness within 0.35 of the centre, falling to 0.45 in the corners, where the
            // distance is about 1.41.
            float vig = 1 - 0.55f * SmoothStep(0.35f, 1.4f, std::sqrt(vx * vx + vy * vy));
            px.r = Clamp01(px.r * stroke * vig);
            px.g = Clamp01(px.g * stroke * vig);
            px.b = Clamp01(px.b * stroke * vig * 1.04f);
            px.a = 1;
        }
    }
    return c;
}

}  // namespace artgen
