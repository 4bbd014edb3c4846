#pragma once
// The renderer's GLSL. Each stage is compiled from GLSL_VERSION, the variant's #defines (the mesh
// shader's), then its body. The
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
// reaches only the silhouettes. The light is worked out at the vertices, where there are a few
// thousand, and only the shadow lookup and the highlight at the pixels, where a software renderer
// has a million: the meshes are smooth enough that the difference does not show.
inline constexpr const char* MESH_VERTEX_SHADER = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec3 uToLight[2];
uniform vec3 uLightColor[2];
uniform vec3 uToRim;
uniform vec3 uRimColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform int uOrthographic;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec4 vColor;
out vec3 vUnshadowed;  // times the colour: light that no shadow hides
out vec3 vKey;         // times the colour: the first light, hidden where the map says so
out vec3 vRim;         // added
out vec3 vNormal;
out vec3 vToEye;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 toEye = uOrthographic != 0 ? -uViewForward : normalize(uEye - world.xyz);
    // Surfaces turning away from the eye darken a little, so silhouettes stand out on a small
    // screen; the rim light then lines the ones on its side.
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float edge3 = edge * edge * edge;
    float darken = 1.0 - 0.3 * edge3;
    vec3 ambient = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * n.y);
    vUnshadowed = darken * (ambient + uLightColor[1] * max(dot(n, uToLight[1]), 0.0));
    vKey = darken * uLightColor[0] * max(dot(n, uToLight[0]), 0.0);
    vRim = uRimColor * (edge3 * max(dot(n, uToRim) + 0.5, 0.0));
    vColor = uColor * aColor;
    vNormal = n;
    vToEye = toEye;
    // Looked up a little out along the normal, so a surface never shadows itself.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* MESH_FRAGMENT_SHADER = R"(
precision mediump float;
in vec4 vColor;
in vec3 vUnshadowed;
in vec3 vKey;
in vec3 vRim;
in vec3 vNormal;
in vec3 vToEye;
in highp vec3 vShadow;
uniform float uGloss;
// Shared with the vertex stage, so of its precision (GLSL ES wants the two to agree).
uniform highp vec3 uToLight[2];
uniform highp vec3 uLightColor[2];
layout(location = 0) out vec4 fragColor;

// How much of the first light reaches this point: four filtered depth comparisons (each one
// already a 2 x 2 blend), so the edge of a shadow is soft over about four texels. Only the SHADOWED
// variant looks (the renderer picks it for meshes that receive shadows under a perspective camera).
#if SHADOWED
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowSpread;
uniform float uShadowStrength;
float FirstLightSeen() {
    if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 1.0;
    float s = uShadowSpread;
    float seen = texture(uShadowMap, vec3(vShadow.xy + vec2(-s, -s), vShadow.z));
    seen += texture(uShadowMap, vec3(vShadow.xy + vec2(s, -s), vShadow.z));
    seen += texture(uShadowMap, vec3(vShadow.xy + vec2(-s, s), vShadow.z));
    seen += texture(uShadowMap, vec3(vShadow.xy + vec2(s, s), vShadow.z));
    return 1.0 - uShadowStrength * (1.0 - 0.25 * seen);
}
#else
float FirstLightSeen() {
    return 1.0;
}
#endif

void main() {
    float seen = FirstLightSeen();
    vec3 lit = vColor.rgb * (vUnshadowed + vKey * seen) + vRim;
#if GLOSSY
    {
        // Blinn's highlight of the key light, sharper and brighter the glossier the material.
        vec3 halfway = normalize(uToLight[0] + normalize(vToEye));
        float power = mix(12.0, 80.0, uGloss);
        lit += uLightColor[0] * (uGloss * seen * pow(max(dot(normalize(vNormal), halfway), 0.0), power));
    }
#endif
    fragColor = vec4(lit, vColor.a);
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

// Edge smoothing after the cameras have drawn (when the renderer anti-aliases without multisampling):
// one full-screen triangle made from the vertex number alone. Where the brightness changes sharply
// across a pixel, the picture is sampled along the edge instead of across it, in the manner of the
// well-known fast approximate anti-aliasing; elsewhere the pixel is passed on as it is.
inline constexpr const char* POST_VERTEX_SHADER = R"(
precision highp float;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* POST_FRAGMENT_SHADER = R"(
precision mediump float;
in highp vec2 vUv;
uniform sampler2D uScene;
uniform highp vec2 uTexel;
layout(location = 0) out vec4 fragColor;
float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
// The pixel's own texel and its diagonal neighbours are read whole (no filtering), clamped to the
// picture: on a software renderer a plain read costs a fraction of a filtered one.
vec3 Texel(ivec2 at, ivec2 last) {
    return texelFetch(uScene, clamp(at, ivec2(0), last), 0).rgb;
}
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 middle = Texel(at, last);
    float lumaM = Luma(middle);
    float lumaNW = Luma(Texel(at + ivec2(-1, -1), last));
    float lumaNE = Luma(Texel(at + ivec2(1, -1), last));
    float lumaSW = Luma(Texel(at + ivec2(-1, 1), last));
    float lumaSE = Luma(Texel(at + ivec2(1, 1), last));
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(0.04, lumaMax * 0.125)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    // Across the edge is where the brightness changes most; the direction along it is at right angles.
    vec2 along = vec2((lumaSW + lumaSE) - (lumaNW + lumaNE), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.03125, 0.0078125);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + reduce);
    along = clamp(along * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUv - along * (1.0 / 6.0)).rgb +
                       texture(uScene, vUv + along * (1.0 / 6.0)).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(uScene, vUv - along * 0.5).rgb +
                                     texture(uScene, vUv + along * 0.5).rgb);
    float lumaWide = Luma(wide);
    fragColor = vec4(lumaWide < lumaMin || lumaWide > lumaMax ? near : wide, 1.0);
}
)";

// Stretches the 3D picture, drawn at a reduced scale (RenderScale), over the whole target with
// bilinear filtering; the same full-screen triangle as the edge pass.
inline constexpr const char* UPSCALE_FRAGMENT_SHADER = R"(
precision mediump float;
in highp vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

// The same stretch with the interface laid over it: the interface was drawn at the target's full
// resolution into a picture of its own over transparent black, so its colours come premultiplied by
// their coverage, as blending them over the scene directly would have left them.
inline constexpr const char* COMPOSE_FRAGMENT_SHADER = R"(
precision mediump float;
in highp vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uOverlay;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 over = texelFetch(uOverlay, ivec2(gl_FragCoord.xy), 0);
    fragColor = vec4(over.rgb + texture(uScene, vUv).rgb * (1.0 - over.a), 1.0);
}
)";
