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
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FLOOR
out vec2 vFloor;  // the local position across the floor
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
    // Large surfaces are finished here, per vertex: the floor's pixels only add its boards.
    vLit.rgb = ToDisplay(vLit.rgb);
#endif
#ifdef TEXTURED
    vUv = aUv * uTexTransform.zw + uTexTransform.xy;
#endif
#ifdef FLOOR
    vFloor = aPosition.xz;
#endif
    gl_Position = uViewProjection * world;
}
)";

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

// Large surfaces (walls, background): the colour arrives finished from the vertices.
const char* const kRoomFragment = R"(#version 330 core
in vec4 vLit;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vLit; }
)";

// The floor: boards 0.32 wide running along x from x = -16, rows from z = -16, each row's joints
// shifted by 0.9 and its boards alternating between two lengths, so that the whole layout is a
// few steps of arithmetic on the position rather than a thousand small quads (each of whose
// edges a software rasteriser pays twice). Each board has its own shade and grain (or, as
// COURSES, three blocks of stone, each its own shade). The light comes finished from the
// vertices, as on the other large surfaces: worked out per pixel it costs several times the rest.
const char* const kFloorFragment = R"(#version 330 core
in vec4 vLit;
in vec2 vFloor;
layout(location = 0) out vec4 fragColor;
void main() {
    const float kWidth = 0.32, kEdge = 16.0;
    float across = max(vFloor.y + kEdge, 0.0) / kWidth;
    float rowStart = floor(across);
    int row = int(rowStart);
    float first = 2.2 + float((row * 7) % 5) * 0.35, second = 2.2 + float((row * 7 + 3) % 5) * 0.35;
    float s = max(vFloor.x + kEdge + float(row % 3) * 0.9, 0.0);
    float pair = floor(s / (first + second));
    float rest = s - pair * (first + second);
    bool isSecond = rest >= first;
    float len = isSecond ? second : first;
    int plank = int(pair) * 2 + (isSecond ? 1 : 0);
    // Where along and across its board the pixel lies, 0 to 1, and a pixel's size in those units.
    vec2 f = vec2((isSecond ? rest - first : rest) / len, across - rowStart);
    vec2 px = max(fwidth(vFloor) / vec2(len, kWidth), vec2(1e-4));
    vec2 corner = vec2(float((row * 5 + plank * 3) % 7), float((row * 3 + plank) % 5));
#ifdef COURSES
    // Stone: each board's length holds three blocks, each its own shade, and no grain.
    f.x *= 3.0;
    px.x *= 3.0;
    vec2 block = vec2(corner.x * 3.0 + floor(f.x), corner.y);
    f.x = fract(f.x);
    const vec2 kJoint = vec2(0.0075, 0.02);
#else
    const vec2 kJoint = vec2(0.0025, 0.02);
#endif
    vec2 edge = min(f, 1.0 - f);
    // A joint about as wide as the old gaps between boards, never thinner than a pixel's blur.
    vec2 joint = clamp((edge - kJoint) / px + 0.5, 0.0, 1.0);
#ifdef COURSES
    float tint = 0.8 + 0.35 * fract(block.x * 0.618 + block.y * 0.382);
    float shade = mix(0.3, tint, min(joint.x, joint.y));
#else
    vec2 uv = corner + f;
    float grain = fract(uv.y * 3.7 + uv.x * 0.19);
    grain = grain * grain * (3.0 - 2.0 * grain);
    float shade = mix(0.35, 0.88 + 0.2 * grain, min(joint.x, joint.y));
#endif
    // Each board a little lighter or darker than the next (the display colour is close to
    // proportional to the board's colour in the dark range the floor lies in).
    uint h = uint(row * 31 + plank) * 2654435761u;
    h ^= h >> 15u;
    float vary = 1.0 + (float(h % 1000u) / 999.0 * 2.0 - 1.0) * 0.16;
    fragColor = vec4(vLit.rgb * (vary * shade), vLit.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(#version 330 core
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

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
