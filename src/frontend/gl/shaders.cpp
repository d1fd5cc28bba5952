/*
 * Holds the GLSL text for three kinds of drawing: lit meshes, the depth pass behind their shadows,
 * and textured quads. Defines placed after the version line choose the mesh variants, and both
 * stages need the same set, because the varyings they share come and go with it. In the lit path,
 * colours are squared into linear light, lit at the vertices, then brought back by ToDisplay
 * exactly once: in the vertex stage under ROOM, otherwise in kLitFragment. kRoomFragment therefore
 * only scales a finished colour. The quad shaders skip this conversion and output their colours as
 * given.
 */
#include "frontend/gl/shaders.h"

namespace ember::gl::shaders {

// A soft shoulder for bright firelight (no toe, so dark colours keep their hue), then back to
// display gamma (2).
#define EMBER_TO_DISPLAY                                                           \
    "vec3 ToDisplay(vec3 c) {\n"                                                   \
    "    return sqrt(clamp(c * (1.0 + c * 0.111) / (1.0 + c), 0.0, 1.0) * 1.08);\n" \
    "}\n"

// Lighting is worked out per vertex: on a software rasteriser the cost of a frame is its
// fragments, so they only mix the vertex light with one shadow-map sample and the colour.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uTexTransform;
uniform vec4 uColor;
uniform vec3 uTextureMean;  // ROOM: the texture's average colour stands in for its pixels
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPosition[8];  // xyz: position, or the direction towards a directional light; w: kind
uniform vec4 uLightColor[8];     // rgb: linear colour times intensity; w: range
uniform vec4 uLightSpot[8];      // xyz: spot direction; w: cosine of the half cone
uniform int uShadowLight;
uniform float uEmission;
out vec4 vLit;       // rgb: the colour lit by what no shadow map decides on; a: alpha
#ifdef SHADOWED
out vec3 vShadowed;  // the colour lit by the shadowing light, scaled by the shadow map
#endif
#if defined(TEXTURED) || defined(BOARDS)
out vec2 vUv;
#endif
#ifdef SHADOWED
out vec3 vShadow;
#endif
)" EMBER_TO_DISPLAY R"(
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec4 base = uColor * aColor;
    vec3 albedo = base.rgb * base.rgb;
#ifdef ROOM
    albedo *= uTextureMean;
#endif
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    vec3 lit = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shadowed = vec3(0.0);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec4 lp = uLightPosition[i];
        vec3 l;
        float att = 1.0;
        if (lp.w < 0.5) {
            l = lp.xyz;
        } else {
            vec3 d = lp.xyz - world.xyz;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float k = clamp(1.0 - (dist * dist) / (uLightColor[i].w * uLightColor[i].w), 0.0, 1.0);
            att = k * k;
            if (lp.w > 1.5) {
                float c = dot(-l, uLightSpot[i].xyz);
                float outer = uLightSpot[i].w;
                att *= smoothstep(outer, mix(outer, 1.0, 0.25), c);
            }
        }
        // Wrapped diffuse: light creeps a little past the terminator, softer on round shapes.
        float wrapped = max((dot(n, l) + 0.3) / 1.3, 0.0);
        vec3 c = uLightColor[i].rgb * att;
        if (i == uShadowLight) {
            shadowed += c * wrapped;
        } else {
            lit += c * wrapped;
        }
        float spec = max(dot(n, normalize(l + toEye)), 0.0);
        spec *= spec;
        spec *= spec;
        spec *= spec;
        shine += c * (spec * spec * 0.08);  // a highlight of power 16
    }
    // The far room fades into the night.
    float near = 1.0 - smoothstep(14.0, 40.0, length(uCameraPosition - world.xyz));
    // The colour goes into the light here, so fragments interpolate fewer values.
#ifdef SHADOWED
    vLit = vec4((albedo * (lit + uEmission * 1.6) + shine) * near, base.a);
    vShadowed = albedo * shadowed * near;
    vec4 s = uShadowMatrix * world;
    // A small bias keeps surfaces from shadowing themselves.
    vShadow = s.xyz / s.w - vec3(0.0, 0.0, 0.002);
#else
    vLit = vec4((albedo * (lit + shadowed + uEmission * 1.6) + shine) * near, base.a);
#endif
#ifdef ROOM
    // Large surfaces are finished here, per vertex: their pixels only add the board pattern.
    vLit.rgb = ToDisplay(vLit.rgb);
#endif
#ifdef TEXTURED
    vUv = aUv * uTexTransform.zw + uTexTransform.xy;
#endif
#ifdef BOARDS
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Finishes a mesh pixel while the colour is still linear. The shadow lookup returns 0 for hidden
// up to 1 for lit and scales only vShadowed, so light from the other sources stays in shadowed
// places. Texels are squared to match the linear vertex light (0.5 becomes 0.25), then
// uTextureGain scales them; the texture's alpha multiplies in unsquared. ToDisplay has to come
// last, since light can't be added correctly after its curve: a linear 1.0 gives 1.111 / 2 =
// 0.5555, times 1.08 is 0.6, and the root is about 0.77.
const char* const kLitFragment = R"(#version 330 core
in vec4 vLit;
#ifdef SHADOWED
in vec3 vShadowed;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uTextureGain;
#endif
layout(location = 0) out vec4 fragColor;
)" EMBER_TO_DISPLAY R"(
void main() {
    vec3 color = vLit.rgb;
    float alpha = vLit.a;
#ifdef SHADOWED
    color += vShadowed * texture(uShadowMap, vShadow);
#endif
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    color *= t.rgb * t.rgb * uTextureGain;
    alpha *= t.a;
#endif
    fragColor = vec4(ToDisplay(color), alpha);
}
)";

// Large surfaces (floor, walls): the colour arrives finished from the vertices. Boards get their
// joints and grain (or, as COURSES, the blocks of stone courses) from the uv, which runs from one
// whole number to the next over each board; a few arithmetic steps cost far less than a filtered
// texture sample on a software rasteriser.
const char* const kRoomFragment = R"(#version 330 core
in vec4 vLit;
#ifdef BOARDS
in vec2 vUv;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef BOARDS
#ifdef COURSES
    // Stone: each board's length holds three blocks, each its own shade, and no grain.
    vec2 uv = vUv * vec2(3.0, 1.0);
    const vec2 kJoint = vec2(0.0075, 0.02);
#else
    vec2 uv = vUv;
    const vec2 kJoint = vec2(0.0025, 0.02);
#endif
    vec2 f = fract(uv);
    vec2 edge = min(f, 1.0 - f);
    // A joint about as wide as the old gaps between boards, never thinner than a pixel's blur.
    vec2 joint = clamp((edge - kJoint) / max(fwidth(uv), vec2(1e-4)) + 0.5, 0.0, 1.0);
#ifdef COURSES
    vec2 block = uv - f;
    float tint = 0.8 + 0.35 * fract(block.x * 0.618 + block.y * 0.382);
    float shade = mix(0.3, tint, min(joint.x, joint.y));
#else
    float grain = fract(vUv.y * 3.7 + vUv.x * 0.19);
    grain = grain * grain * (3.0 - 2.0 * grain);
    float shade = mix(0.35, 0.88 + 0.2 * grain, min(joint.x, joint.y));
#endif
    fragColor = vec4(vLit.rgb * shade, vLit.a);
#else
    fragColor = vLit;
#endif
}
)";

// Places a caster as the light sees it. uLightMvp takes model positions straight to clip space, so
// it must already include the mesh's placement, while kLitVertex applies uShadowMatrix to world
// positions. Both must use the same light view, or shadows shift away from their casters.
// uShadowMatrix must also map clip -1..1 to 0..1, because its result is used directly as texture
// coordinate and compared depth: a clip x of 0 has to land at 0.5, the middle of the map.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";

// The depth that the lit pass compares against comes from gl_Position, not from this colour, so
// the constant white carries no information. Nothing is discarded and no texture is read, so a
// caster's see-through texels still cast a solid shadow.
const char* const kShadowFragment = R"(#version 330 core
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// There is no model matrix, so vertices must arrive in the space uProjection starts from, and
// particle quads must already be turned to the camera. Location 1 is the uv here but the normal in
// kLitVertex, so a vertex layout set up for meshes doesn't fit this program. vUv and vColor must
// keep the names and types kUiFragment declares, or the pair won't link.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// Textured quads: the UI's pictures and text, and the particles.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uMode;  // 0: picture (UI and particles), 1: text (coverage in the red channel), 2: flat colour
void main() {
    if (uMode == 2) {
        fragColor = vColor;
        return;
    }
    vec4 t = texture(uTexture, vUv);
    if (uMode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace ember::gl::shaders
