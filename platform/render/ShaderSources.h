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

// Lit meshes (MeshRenderer): attributes 0 position, 1 normal, 2 vertex colour (MeshVertex); one
// directional light over an ambient that runs from the ground's colour to the sky's.
inline constexpr const char* MESH_VERTEX_SHADER = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MESH_FRAGMENT_SHADER = R"(
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform int uOrthographic;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uOrthographic != 0 ? -uViewForward : normalize(uEye - vWorld);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * n.y);
    vec3 lit = uColor.rgb * vColor.rgb * (ambient + uLightColor * diffuse);
    // Surfaces turning away from the eye darken a little, so silhouettes stand out on a small screen.
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    lit *= 1.0 - 0.3 * rim * rim * rim;
    fragColor = vec4(lit, uColor.a * vColor.a);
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
