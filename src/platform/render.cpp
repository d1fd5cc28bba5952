/*
 * Supplies what is needed to draw a mesh: a private material for each renderer, the shared mesh
 * data and its box in world space. The level-set fields are only a starting point, because waking
 * copies them into the material, and from then on the two are separate. Waking also logs asset
 * names that cannot be found. The describe functions name the fields of renderers and lights for
 * the kind registry.
 */
#include "platform/render.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/content.h"
#include "platform/log.h"
#include "platform/mesh.h"
#include "platform/node.h"
#include "platform/world.h"

namespace ember {

Rgba Material::GetColor(const std::string& property) const {
    // The main colour lives in the color field, so both ways of reading it agree; another name
    // that was never set gives a default Rgba.
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? Rgba{} : it->second;
}

void Material::SetColor(const std::string& property, Rgba c) {
    if (property == "_Color") {
        color = c;
    } else {
        colors_[property] = c;
    }
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
    auto it = offsets_.find(property);
    return it == offsets_.end() ? Vec2{0, 0} : it->second;
}

void Material::SetTextureOffset(const std::string& property, Vec2 offset) {
    offsets_[property] = offset;
}

Vec2 Material::GetTextureScale(const std::string& property) const {
    auto it = scales_.find(property);
    // An unset scale is 1 by 1, not 0, so the texture is neither stretched nor collapsed.
    return it == scales_.end() ? Vec2{1, 1} : it->second;
}

void Material::SetTextureScale(const std::string& property, Vec2 scale) {
    scales_[property] = scale;
}

Material& MeshRenderer::GetMaterial() {
    // Built on the first call only. Later changes to the renderer's own color, texture, blend or
    // emission do not reach the copy; change the material instead.
    if (!material_) {
        material_ = std::make_unique<Material>();
        material_->name = mesh + " Instance";
        material_->color = color;
        material_->texture = texture;
        material_->blend = blend;
        material_->emission = emission;
    }
    return *material_;
}

void MeshRenderer::Wake() {
    GetMaterial();
    ErrorLog& log = GetWorld().Log();
    // Once per name: a template copied a hundred times is one fault.
    auto reportOnce = [&](const std::string& what) {
        // The text searched for leaves out the node's path, which differs between copies and would
        // defeat the once-per-name check.
        if (!log.Contains(what))
            log.Error("MeshRenderer on \"" + GetNode().PathName() + "\": " + what);
    };
    if (!mesh.empty() && !MeshLibrary::Get().Has(mesh)) reportOnce("unknown mesh \"" + mesh + "\"");
    if (texture.empty()) return;
    struct stat st;
    std::string file = GetWorld().ContentDir() + "/textures/" + texture + ".png";
    // The name check comes first, so stat is not run for a rejected name. A directory with a
    // matching name is reported too.
    if (!IsSafeContentName(texture) || stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        reportOnce("unknown texture \"" + texture + "\" (no textures/" + texture + ".png)");
}

std::shared_ptr<const MeshData> MeshRenderer::Mesh() const {
    // The lookup is cached under the mesh name and repeated when the name changes. A failed lookup
    // is retried on every call, so a mesh that becomes available later is picked up.
    if (meshDataName_ != mesh || !meshData_) {
        meshData_ = MeshLibrary::Get().Find(mesh);
        meshDataName_ = mesh;
    }
    return meshData_;
}

Bounds MeshRenderer::WorldBounds() const {
    const Node& n = GetNode();
    auto m = Mesh();
    if (!m) return {n.Position(), n.Position()};
    // Starts inside out, so the first corner replaces both ends.
    Bounds out{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    // The three bits of i pick the corner: 5 is binary 101, so it takes max x, min y and max z.
    // All eight are needed because a rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? m->bounds.max.x : m->bounds.min.x, (i & 2) ? m->bounds.max.y : m->bounds.min.y,
               (i & 4) ? m->bounds.max.z : m->bounds.min.z};
        Vec3 w = n.TransformPoint(c);
        out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y), std::min(out.min.z, w.z)};
        out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y), std::max(out.max.z, w.z)};
    }
    return out;
}

void MeshRenderer::Describe(Kind<MeshRenderer>& k) {
    k.Field("mesh", &MeshRenderer::mesh);
    k.Field("color", &MeshRenderer::color);
    k.Field("texture", &MeshRenderer::texture);
    // The names follow the order of the BlendMode enumerators; keep the two in step.
    k.Field("blend", &MeshRenderer::blend, {"Opaque", "Alpha", "Additive"});
    k.Field("emission", &MeshRenderer::emission);
    k.Field("castShadows", &MeshRenderer::castShadows);
}
EMBER_REGISTER_KIND(MeshRenderer);

void Light::Describe(Kind<Light>& k) {
    k.Field("type", &Light::type, {"Directional", "Point", "Spot"});
    k.Field("color", &Light::color);
    k.Field("intensity", &Light::intensity);
    k.Field("range", &Light::range);
    k.Field("spotAngle", &Light::spotAngle);
    k.Field("castShadows", &Light::castShadows);
}
EMBER_REGISTER_KIND(Light);

}  // namespace ember
