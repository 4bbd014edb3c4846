#pragma once
// The renderer's GLSL. Each stage is compiled from two strings: GLSL_VERSION, then its body. The
// version line is the one thing that differs between the desktop and a phone or a browser (WebGL 2);
// the bodies are written so that both GLSL 3.30 core and GLSL ES 3.00 accept them (each states its
// precision, outputs are declared with explicit locations).

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(PACKLINE_GLES)
inline constexpr const char* GLSL_VERSION = "#version 300 es\n";
#else
inline constexpr const char* GLSL_VERSION = "#version 330 core\n";
#endif

// Lit meshes (MeshRenderer): attributes 0 position, 1 normal, 2 vertex colour (MeshVertex). An
// ambient that runs from the ground's colour to the sky's, two directional lights (the first one
// possibly hidden by the shadow map) with a highlight on glossy materials, and a rim light that
// reaches only the silhouettes. Kept to a handful of operations a light: a software renderer runs
// this for every pixel of the table.
inline constexpr const char* MESH_VERTEX_SHADER = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    // Looked up a little out along the normal, so a surface never shadows itself.
    vec3 lifted = world.xyz + normalize(vNormal) * uShadowNormalOffset;
    vShadow = (uShadowMatrix * vec4(lifted, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MESH_FRAGMENT_SHADER = R"(
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in highp vec3 vShadow;
uniform vec4 uColor;
uniform float uGloss;
uniform vec3 uToLight[2];
uniform vec3 uLightColor[2];
uniform vec3 uToRim;
uniform vec3 uRimColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform int uOrthographic;
uniform int uShadows;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowSpread;
uniform float uShadowStrength;
layout(location = 0) out vec4 fragColor;

// How much of the first light reaches this point: four filtered depth comparisons (each one
// already a 2 x 2 blend), so the edge of a shadow is soft over about four texels.
float FirstLightSeen() {
    if (uShadows == 0) return 1.0;
    if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
    float s = uShadowSpread;
    float seen = texture(uShadowMap, vec3(vShadow.xy + vec2(-s, -s), vShadow.z));
    seen += texture(uShadowMap, vec3(vShadow.xy + vec2(s, -s), vShadow.z));
    seen += texture(uShadowMap, vec3(vShadow.xy + vec2(-s, s), vShadow.z));
    seen += texture(uShadowMap, vec3(vShadow.xy + vec2(s, s), vShadow.z));
    return 1.0 - uShadowStrength * (1.0 - 0.25 * seen);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uOrthographic != 0 ? -uViewForward : normalize(uEye - vWorld);
    float facing = max(dot(n, toEye), 0.0);
    float seen = FirstLightSeen();
    vec3 light = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * n.y);
    light += uLightColor[0] * (max(dot(n, uToLight[0]), 0.0) * seen);
    light += uLightColor[1] * max(dot(n, uToLight[1]), 0.0);
    vec3 lit = uColor.rgb * vColor.rgb * light;
    // Surfaces turning away from the eye darken a little, so silhouettes stand out on a small screen;
    // the rim light then lines the ones on its side.
    float edge = 1.0 - facing;
    float edge3 = edge * edge * edge;
    lit *= 1.0 - 0.3 * edge3;
    lit += uRimColor * (edge3 * max(dot(n, uToRim) + 0.5, 0.0));
    if (uGloss > 0.0) {
        // Blinn's highlight of the key light, sharper and brighter the glossier the material.
        vec3 halfway = normalize(uToLight[0] + toEye);
        float power = mix(12.0, 80.0, uGloss);
        lit += uLightColor[0] * (uGloss * seen * pow(max(dot(n, halfway), 0.0), power));
    }
    fragColor = vec4(lit, uColor.a * vColor.a);
}
)";

// The shadow map: depth alone, seen from the light.
inline constexpr const char* SHADOW_VERTEX_SHADER = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* SHADOW_FRAGMENT_SHADER = R"(
precision mediump float;
void main() {
}
)";

// 2D triangles (UI, sprites, trails, particles): attributes 0 position, 1 texture coordinate,
// 2 colour (UiVertex); the texture on unit 0 tinted by the colour, or with uAlphaOnly a one-channel
// coverage texture (text) that gives the colour its alpha.
inline constexpr const char* SPRITE_VERTEX_SHADER = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* SPRITE_FRAGMENT_SHADER = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    // Text comes as coverage alone, in the red channel of a one-channel texture.
    fragColor = uAlphaOnly != 0 ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";
