/*
 * Holds the GLSL sources for the lit scene, its shadow map, and textured sprites, particles and
 * UI. Each string starts with its #version line, with no newline before it, because GLSL wants
 * that line first and AdaptShaderSource replaces exactly the first line for ES. The sprite vertex
 * shader hands on vUv and vColor, the inputs that both the particle and the UI fragment shaders
 * read. Attribute slots are fixed in the sources and differ between the lit and sprite layouts:
 * slot 1 is the normal in one and the texture coordinate in the other.
 */
#include "frontend/sdl/shaders.h"

namespace ember::gl::shaders {

// uTexTransform holds the offset in xy and the scale in zw: with (0.5, 0, 0.5, 1) a u of 1 becomes
// 1 * 0.5 + 0.5 = 1. The shadow position is taken from the world position and divided by w only in
// the fragment shader, which also renormalises the interpolated normal.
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
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv * uTexTransform.zw + uTexTransform.xy;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
layout(location = 0) out vec4 fragColor;
uniform vec4 uColor;
uniform float uEmission;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uShadowLight;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform int uLightCount;
uniform vec4 uLightPosition[8];  // xyz: position, or the direction towards a directional light; w: kind
uniform vec4 uLightColor[8];     // rgb: linear colour times intensity; w: range
uniform vec4 uLightSpot[8];      // xyz: spot direction; w: cosine of the half cone

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

float Shadow(vec3 n, vec3 l) {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0012 + 0.0025 * (1.0 - clamp(dot(n, l), 0.0, 1.0));
    float z = p.z - bias;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.6, -0.6) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.6, -0.6) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.6, 0.6) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.6, 0.6) * uShadowTexel, z));
    return s * 0.25;
}

void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv);
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 lit = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec4 lp = uLightPosition[i];
        vec3 l;
        float att = 1.0;
        if (lp.w < 0.5) {
            l = lp.xyz;
            if (i == uShadowLight) att = Shadow(n, l);
        } else {
            vec3 d = lp.xyz - vWorld;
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
        float wrapped = max((dot(n, l) + 0.3) / 1.3, 0.0);
        vec3 c = uLightColor[i].rgb * att;
        lit += c * wrapped;
        vec3 h = normalize(l + toEye);
        shine += c * pow(max(dot(n, h), 0.0), 32.0) * 0.12 * step(0.0, dot(n, l));
    }
    vec3 color = albedo * lit + shine + albedo * uEmission * 1.6;
    // The far room fades into the night.
    float fog = smoothstep(14.0, 40.0, length(uCameraPosition - vWorld));
    color = mix(color, uFogColor, fog);
    // Filmic curve, then back to display gamma.
    color = clamp((color * (2.51 * color + 0.03)) / (color * (2.43 * color + 0.59) + 0.14), 0.0, 1.0);
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), base.a);
}
)";

// Position sits in slot 0 as in the lit shader, so a mesh laid out for that one can be drawn here
// with the other attributes ignored.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";

// The colour is a constant; the useful result is the depth, which the pipeline writes without any
// help from this shader.
const char* const kShadowFragment = R"(#version 330 core
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// There is no model matrix, so vertices must already be placed in the space that uProjection
// expects.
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

// Unlit, and without the linear conversion of the lit shader: texture and vertex colour are
// multiplied as stored.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Text takes its colour from the vertex and only its alpha from the texture: coverage 0.5 with
// opaque red gives (1, 0, 0, 0.5). The colour is not premultiplied by alpha.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uMode;  // 0: picture, 1: text (coverage in the red channel)
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uMode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace ember::gl::shaders
