#include "meshes/mesh_builder.h"

#include <algorithm>

#include <cmath>

namespace ember::meshes {

namespace {
constexpr float kPi = 3.14159265358979f;
// Profile segments meeting at a smaller angle than this share a smoothed normal.
const float kSmoothCos = std::cos(40.0f * kPi / 180.0f);

Vec3 Pick(int axis, float a, float b, float c) {
    // Places (a, b, c) so that `a` lies on `axis` and b, c on the two others in cyclic order.
    if (axis == 0) return {a, b, c};
    if (axis == 1) return {c, a, b};
    return {b, c, a};
}
}  // namespace

Rgba Vary(Rgba colour, int seed, float amount) {
    uint32_t h = static_cast<uint32_t>(seed) * 2654435761u;
    h ^= h >> 15;
    float t = static_cast<float>(h % 1000) / 999.0f * 2.0f - 1.0f;
    return Scale(colour, 1.0f + t * amount);
}

Rgba Scale(Rgba c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

void MeshBuilder::Push(Vec3 offset, Vec3 eulerDegrees) {
    const Placement& top = stack_.back();
    stack_.push_back({top.offset + top.rotation * offset,
                      top.rotation * Quat::Euler(eulerDegrees)});
}

void MeshBuilder::Pop() {
    if (stack_.size() > 1) stack_.pop_back();
}

Vec3 MeshBuilder::Place(Vec3 p) const { return stack_.back().offset + stack_.back().rotation * p; }
Vec3 MeshBuilder::Turn(Vec3 n) const { return (stack_.back().rotation * n).Normalized(); }

uint32_t MeshBuilder::AddVertex(Vec3 p, Vec3 n, Rgba c, Vec2 uv) {
    data_.vertices.push_back({p, n, c, uv});
    return static_cast<uint32_t>(data_.vertices.size() - 1);
}

void MeshBuilder::Face(const std::vector<Vec3>& localPoints, Vec3 localNormal, Rgba colour) {
    if (localPoints.size() < 3) return;
    Vec3 n = Turn(localNormal);
    std::vector<Vec3> pts;
    for (Vec3 p : localPoints) pts.push_back(Place(p));
    // Texture coordinates: planar, in world units, on the plane of the face.
    Vec3 ref = std::fabs(n.y) > 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 u = Cross(ref, n).Normalized();
    Vec3 v = Cross(n, u);
    uint32_t first = static_cast<uint32_t>(data_.vertices.size());
    for (Vec3 p : pts) AddVertex(p, n, colour, {Dot(p, u), Dot(p, v)});
    Vec3 geometric = Cross(pts[1] - pts[0], pts[2] - pts[0]);
    bool flip = Dot(geometric, n) < 0;
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        uint32_t a = first, b = first + static_cast<uint32_t>(i), c = b + 1;
        if (flip) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Rgba colour) {
    Face({a, b, c}, normal, colour);
}

void MeshBuilder::Box(Vec3 center, Vec3 size, Rgba colour) { BevelBox(center, size, 0, colour); }

void MeshBuilder::BevelBox(Vec3 c, Vec3 size, float bevel, Rgba colour) {
    Vec3 h = size * 0.5f;
    bevel = std::max(0.0f, std::min(bevel, std::min({h.x, h.y, h.z}) * 0.9f));
    Vec3 in{h.x - bevel, h.y - bevel, h.z - bevel};
    auto comp = [](Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); };
    // Main faces.
    for (int axis = 0; axis < 3; ++axis) {
        for (int s : {-1, 1}) {
            float a = comp(h, axis) * s;
            float b = comp(in, (axis + 1) % 3), cc = comp(in, (axis + 2) % 3);
            Vec3 n = Pick(axis, static_cast<float>(s), 0, 0);
            Face({c + Pick(axis, a, -b, -cc), c + Pick(axis, a, b, -cc), c + Pick(axis, a, b, cc),
                  c + Pick(axis, a, -b, cc)},
                 n, colour);
        }
    }
    if (bevel <= 0) return;
    Rgba edgeColour = Scale(colour, 1.08f);  // worn, catching the light
    // Edge strips between two faces.
    for (int axis = 0; axis < 3; ++axis) {
        int p = (axis + 1) % 3, q = (axis + 2) % 3;  // the strip runs along `axis`
        for (int sp : {-1, 1}) {
            for (int sq : {-1, 1}) {
                float along = comp(in, axis);
                Vec3 n = (Pick(axis, 0, static_cast<float>(sp), static_cast<float>(sq))).Normalized();
                Vec3 a0 = Pick(axis, -along, comp(h, p) * sp, comp(in, q) * sq);
                Vec3 a1 = Pick(axis, along, comp(h, p) * sp, comp(in, q) * sq);
                Vec3 b1 = Pick(axis, along, comp(in, p) * sp, comp(h, q) * sq);
                Vec3 b0 = Pick(axis, -along, comp(in, p) * sp, comp(h, q) * sq);
                Face({c + a0, c + a1, c + b1, c + b0}, n, edgeColour);
            }
        }
    }
    // Corner triangles.
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            for (int sz : {-1, 1}) {
                Vec3 n = Vec3{float(sx), float(sy), float(sz)}.Normalized();
                Face({c + Vec3{h.x * sx, in.y * sy, in.z * sz}, c + Vec3{in.x * sx, h.y * sy, in.z * sz},
                      c + Vec3{in.x * sx, in.y * sy, h.z * sz}},
                     n, edgeColour);
            }
        }
    }
}

namespace {
// Round shapes get as many sides as their size on screen calls for: every triangle costs a
// software rasteriser its set-up, and a stud or a leg shows no more than a few facets anyway.
int SegmentsFor(const std::vector<ProfilePoint>& profile) {
    float radius = 0;
    for (const ProfilePoint& p : profile) radius = std::max(radius, p.radius);
    if (radius < 0.05f) return 6;
    if (radius < 0.12f) return 8;
    if (radius < 0.25f) return 12;
    return 16;
}
}  // namespace

void MeshBuilder::TopBevelBox(Vec3 c, Vec3 size, float bevel, Rgba colour, Vec2 topHole) {
    Vec3 h = size * 0.5f;
    bevel = std::max(0.0f, std::min(bevel, std::min({h.x, h.y, h.z}) * 0.9f));
    float ix = h.x - bevel, iz = h.z - bevel, side = h.y - bevel;
    Rgba edgeColour = Scale(colour, 1.08f);  // worn, catching the light
    float hx = std::clamp(topHole.x * 0.5f, 0.0f, ix), hz = std::clamp(topHole.y * 0.5f, 0.0f, iz);
    auto top = [&](float x0, float z0, float x1, float z1) {
        Face({c + Vec3{x0, h.y, z0}, c + Vec3{x1, h.y, z0}, c + Vec3{x1, h.y, z1}, c + Vec3{x0, h.y, z1}},
             {0, 1, 0}, colour);
    };
    if (hx <= 0 || hz <= 0) {
        top(-ix, -iz, ix, iz);
    } else {
        // A frame around the hole: the strips before and behind it, then the two beside it.
        top(-ix, -iz, ix, -hz);
        top(-ix, hz, ix, iz);
        top(-ix, -hz, -hx, hz);
        top(hx, -hz, ix, hz);
    }
    Face({c + Vec3{-h.x, -h.y, -h.z}, c + Vec3{h.x, -h.y, -h.z}, c + Vec3{h.x, -h.y, h.z},
          c + Vec3{-h.x, -h.y, h.z}},
         {0, -1, 0}, colour);
    for (int s : {-1, 1}) {
        float sx = static_cast<float>(s);
        // The sides facing x, then z; each with the sloping strip above it.
        Face({c + Vec3{sx * h.x, -h.y, -h.z}, c + Vec3{sx * h.x, side, -h.z}, c + Vec3{sx * h.x, side, h.z},
              c + Vec3{sx * h.x, -h.y, h.z}},
             {sx, 0, 0}, colour);
        Face({c + Vec3{sx * ix, h.y, -iz}, c + Vec3{sx * ix, h.y, iz}, c + Vec3{sx * h.x, side, h.z},
              c + Vec3{sx * h.x, side, -h.z}},
             Vec3{sx, 1, 0}.Normalized(), edgeColour);
        Face({c + Vec3{-h.x, -h.y, sx * h.z}, c + Vec3{-h.x, side, sx * h.z}, c + Vec3{h.x, side, sx * h.z},
              c + Vec3{h.x, -h.y, sx * h.z}},
             {0, 0, sx}, colour);
        Face({c + Vec3{-ix, h.y, sx * iz}, c + Vec3{ix, h.y, sx * iz}, c + Vec3{h.x, side, sx * h.z},
              c + Vec3{-h.x, side, sx * h.z}},
             Vec3{0, 1, sx}.Normalized(), edgeColour);
    }
}

void MeshBuilder::Lathe(Vec3 base, const std::vector<ProfilePoint>& profile, int segments,
                        Rgba colour) {
    if (profile.size() < 2 || segments < 3) return;
    segments = std::min(segments, SegmentsFor(profile));
    size_t n = profile.size();
    // 2D normals (outward radius, up) of each profile segment.
    std::vector<Vec2> segNormal(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        float dr = profile[i + 1].radius - profile[i].radius;
        float dh = profile[i + 1].height - profile[i].height;
        segNormal[i] = Vec2{dh, -dr}.Normalized();
    }
    auto normalAt = [&](size_t seg, size_t point) {
        // The normal of segment `seg` at its end `point`, smoothed with the neighbour segment.
        Vec2 nn = segNormal[seg];
        size_t other = point == seg ? seg - 1 : seg + 1;
        bool hasOther = point == seg ? seg > 0 : seg + 1 < n - 1;
        if (hasOther) {
            Vec2 o = segNormal[other];
            if (nn.x * o.x + nn.y * o.y > kSmoothCos) nn = (nn + o).Normalized();
        }
        return nn;
    };
    // One ring of vertices per profile point; a ring is shared by the two segments that meet
    // there when they are shaded smoothly (the same normal), so round shapes stay light.
    auto ring = [&](const ProfilePoint& p, Vec2 nn) {
        uint32_t start = static_cast<uint32_t>(data_.vertices.size());
        for (int k = 0; k <= segments; ++k) {
            float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
            float ca = std::cos(a), sa = std::sin(a);
            float u = static_cast<float>(k) / static_cast<float>(segments);
            AddVertex(Place(base + Vec3{p.radius * ca, p.height, p.radius * sa}),
                      Turn({nn.x * ca, nn.y, nn.x * sa}), colour, {u, p.height});
        }
        return start;
    };
    bool havePrevious = false;
    uint32_t previousTop = 0;
    Vec2 previousNormal;
    for (size_t seg = 0; seg + 1 < n; ++seg) {
        const ProfilePoint& p0 = profile[seg];
        const ProfilePoint& p1 = profile[seg + 1];
        if (p0.radius <= 0 && p1.radius <= 0) {
            havePrevious = false;
            continue;
        }
        Vec2 n0 = normalAt(seg, seg), n1 = normalAt(seg, seg + 1);
        uint32_t bottom = havePrevious && previousNormal == n0 ? previousTop : ring(p0, n0);
        uint32_t top = ring(p1, n1);
        // Winding: check each quad against its normal.
        for (int k = 0; k < segments; ++k) {
            uint32_t a = bottom + k, c = bottom + k + 1, b = top + k, d = top + k + 1;
            const Vec3& pa = data_.vertices[a].position;
            const Vec3& pb = data_.vertices[b].position;
            const Vec3& pc = data_.vertices[c].position;
            const Vec3& pd = data_.vertices[d].position;
            Vec3 nrm = data_.vertices[a].normal + data_.vertices[d].normal;
            // Triangle a-c-d and a-d-b; a degenerate edge (radius 0) leaves one of them empty.
            Vec3 g1 = Cross(pc - pa, pd - pa), g2 = Cross(pd - pa, pb - pa);
            Vec3 g = g1.SqrLength() > g2.SqrLength() ? g1 : g2;
            bool flip = Dot(g, nrm) < 0;
            // Where a ring shrinks to a point (a cap, a sphere's pole) one of the two triangles
            // has no area: leave it out, every triangle costs the rasteriser its set-up.
            bool bottomPoint = p0.radius <= 0, topPoint = p1.radius <= 0;
            if (flip) {
                if (!bottomPoint) data_.indices.insert(data_.indices.end(), {a, d, c});
                if (!topPoint) data_.indices.insert(data_.indices.end(), {a, b, d});
            } else {
                if (!bottomPoint) data_.indices.insert(data_.indices.end(), {a, c, d});
                if (!topPoint) data_.indices.insert(data_.indices.end(), {a, d, b});
            }
        }
        havePrevious = true;
        previousTop = top;
        previousNormal = n1;
    }
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, int segments, Rgba colour) {
    Cone(base, radius, radius, height, segments, colour);
}

void MeshBuilder::Cone(Vec3 base, float r0, float r1, float height, int segments, Rgba colour) {
    Lathe(base, {{0, 0}, {r0, 0}, {r1, height}, {0, height}}, segments, colour);
}

void MeshBuilder::Sphere(Vec3 center, float radius, int segments, Rgba colour) {
    std::vector<ProfilePoint> profile;
    int rings = std::max(4, std::min(segments, SegmentsFor({{radius, 0}})) / 2);
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    profile.front().radius = 0;
    profile.back().radius = 0;
    Lathe(center, profile, segments, colour);
}

void MeshBuilder::Quad(Vec3 center, Vec2 size, Vec3 normal, Rgba colour, Vec2 uvScale) {
    Vec3 n = normal.Normalized();
    Vec3 ref = std::fabs(n.y) > 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 u = Cross(ref, n).Normalized();
    if (std::fabs(n.y) > 0.9f) u = Vec3{1, 0, 0};  // floor quads: u along +x, v along +z
    Vec3 v = Cross(n, u);
    if (std::fabs(n.y) > 0.9f) v = Vec3{0, 0, 1};
    Vec3 hu = u * (size.x * 0.5f), hv = v * (size.y * 0.5f);
    Vec3 tn = Turn(n);
    uint32_t a = AddVertex(Place(center - hu - hv), tn, colour, {0, 0});
    uint32_t b = AddVertex(Place(center + hu - hv), tn, colour, {uvScale.x, 0});
    uint32_t c = AddVertex(Place(center + hu + hv), tn, colour, {uvScale.x, uvScale.y});
    uint32_t d = AddVertex(Place(center - hu + hv), tn, colour, {0, uvScale.y});
    Vec3 g = Cross(data_.vertices[b].position - data_.vertices[a].position,
                   data_.vertices[c].position - data_.vertices[a].position);
    if (Dot(g, tn) < 0) {
        data_.indices.insert(data_.indices.end(), {a, c, b, a, d, c});
    } else {
        data_.indices.insert(data_.indices.end(), {a, b, c, a, c, d});
    }
}

void MeshBuilder::DarkenTowardsFloor(size_t firstVertex, float floorY, float range,
                                     float strength) {
    for (size_t i = firstVertex; i < data_.vertices.size(); ++i) {
        Vertex& v = data_.vertices[i];
        float t = Clamp01((v.position.y - floorY) / range);
        float f = 1.0f - strength * (1.0f - t);
        v.color = Scale(v.color, f);
    }
}

MeshData MeshBuilder::Finish() {
    data_.ComputeBounds();
    return std::move(data_);
}

}  // namespace ember::meshes
