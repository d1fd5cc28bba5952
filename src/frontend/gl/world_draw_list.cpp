/*
 * Fills a DrawList from the world's current state. CollectScene empties the mesh, light and
 * particle lists, so the same list can be filled again for the next frame, then sets up the camera
 * and makes one pass each over mesh renderers, lights and emitters. The passes share the Shows
 * test and copy plain values into the draw structs, converting engine vectors and colours through
 * ToGlm.
 */
#include "frontend/gl/world_draw_list.h"

#include <cmath>

#include "frontend/gl/view_math.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/world.h"

namespace ember::gl {

namespace {

Blend ToBlend(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha: return Blend::Alpha;
        case BlendMode::Additive: return Blend::Additive;
        default: return Blend::Opaque;
    }
}

glm::mat4 NodeMatrix(const Node& n) { return ModelMatrix(n.Position(), n.Rotation(), n.LossyScale()); }

// Both conditions are needed: a behaviour may be enabled on a node that is not active in the
// hierarchy.
bool Shows(const Behaviour& b) { return b.IsEnabled() && b.GetNode().ActiveInHierarchy(); }

}  // namespace

void CollectScene(const World& world, int width, int height, DrawList& out) {
    out.meshes.clear();
    out.lights.clear();
    out.particles.clear();
    // A picture of no height gets a square aspect instead of a division by zero.
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    if (const Camera* cam = world.MainCamera()) {
        const Node& n = cam->GetNode();
        out.view.view = ViewMatrix(cam->ViewPosition(), n.Rotation());
        // The camera gives a tangent while ProjectionMatrix takes degrees: a tangent of 1 is a
        // half angle of 45, so 90 degrees in full.
        float fieldOfView = 2 * std::atan(cam->TanHalfView()) * 180.0f / 3.14159265f;
        out.view.projection = ProjectionMatrix(fieldOfView, aspect, cam->nearClip, cam->farClip);
        // The lens shift moves the picture across the screen: depth (w = -z) feeds x and y.
        out.view.projection[2][0] -= 2 * cam->lensShift.x;
        // As z is -w, taking 2 * shift off the z column adds 2 * shift to the normalised
        // coordinate, which spans 2 from edge to edge: a shift of 0.25 moves the picture by a
        // quarter of its height.
        out.view.projection[2][1] -= 2 * cam->lensShift.y;
        out.view.position = ToGlm(cam->ViewPosition());
        out.view.clearColor = ToGlm(cam->backgroundColor);
    } else {
        // With no main camera the scene is still drawn, from a fixed viewpoint 5 up and 8 back.
        out.view.view = ViewMatrix({0, 5, -8}, Quat::Euler({30, 0, 0}));
        out.view.projection = ProjectionMatrix(60, aspect, 0.1f, 200);
        out.view.position = {0, 5, -8};
    }

    for (MeshRenderer* r : world.FindBehaviours<MeshRenderer>()) {
        if (!Shows(*r)) continue;
        MeshDraw d;
        d.mesh = r->Mesh();
        if (!d.mesh) continue;
        Material& m = r->GetMaterial();
        d.model = NodeMatrix(r->GetNode());
        d.color = ToGlm(m.color);
        d.texture = m.texture;
        Vec2 offset = m.GetTextureOffset("_MainTex"), scale = m.GetTextureScale("_MainTex");
        d.texTransform = {offset.x, offset.y, scale.x, scale.y};
        d.blend = ToBlend(m.blend);
        d.emission = m.emission;
        d.castShadows = r->castShadows;
        out.meshes.push_back(std::move(d));
    }

    for (Light* l : world.FindBehaviours<Light>()) {
        if (!Shows(*l)) continue;
        LightDraw d;
        const Node& n = l->GetNode();
        // A type that is neither directional nor point is drawn as a spot light.
        d.kind = l->type == LightType::Directional ? LightKind::Directional
                 : l->type == LightType::Point     ? LightKind::Point
                                                   : LightKind::Spot;
        d.position = ToGlm(n.Position());
        d.direction = ToGlm(n.Forward());
        d.color = glm::vec3(l->color.r, l->color.g, l->color.b);
        d.intensity = std::max(0.0f, l->intensity);
        d.range = l->range;
        d.spotAngle = l->spotAngle;
        d.castShadows = l->castShadows;
        out.lights.push_back(d);
    }

    for (ParticleEmitter* e : world.FindBehaviours<ParticleEmitter>()) {
        // Emitters without live particles are skipped, so no batch in the list is empty.
        if (!Shows(*e) || e->Particles().empty()) continue;
        Material& m = e->GetMaterial();
        ParticleBatch batch;
        batch.texture = m.texture;
        // Particles are never drawn opaque: that mode is replaced by alpha blending, and the other
        // modes go through ToBlend.
        batch.blend = m.blend == BlendMode::Opaque ? Blend::Alpha : ToBlend(m.blend);
        Vec2 offset = m.GetTextureOffset("_MainTex"), scale = m.GetTextureScale("_MainTex");
        for (const Particle& p : e->Particles()) {
            // Share of the life gone by, from 0 to 1. A lifetime of zero or less counts as
            // finished, which also avoids dividing by zero. At age 0.5 of 2, t is 0.25, and an
            // endSizeFactor of 3 gives 1.5 times the size.
            float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.0f;
            ParticleDraw d;
            d.position = ToGlm(p.position);
            d.size = p.size * Lerp(1.0f, e->endSizeFactor, t);
            d.rotation = p.rotation * 3.14159265f / 180.0f;
            d.color = ToGlm(Lerp(m.color, e->endColor, t));
            d.uvRect = {offset.x, offset.y, scale.x, scale.y};
            batch.particles.push_back(d);
        }
        out.particles.push_back(std::move(batch));
    }
}

}  // namespace ember::gl
