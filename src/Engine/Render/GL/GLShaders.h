#pragma once

// The shader sources of the OpenGL backend (GLSL 3.30 core).

namespace Engine::GLShaders {

// Meshes: base colour under one directional light with ambient and soft wrap-around. Drawn instanced: every
// instance brings its own world and normal matrices, colour and whether it is lit.
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iWorld;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iLit;
uniform mat4 uViewProjection;
out vec3 vNormal;
flat out vec4 vColor;
flat out int vLit;
void main() {
    vNormal = iNormalMatrix * aNormal;
    vColor = iColor;
    vLit = iLit > 0.5 ? 1 : 0;
    gl_Position = uViewProjection * iWorld * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* MeshFragment = R"(#version 330 core
in vec3 vNormal;
flat in vec4 vColor;
flat in int vLit;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
uniform float uSoftness;
out vec4 oColor;
void main() {
    vec3 c = vColor.rgb;
    if (vLit == 1) {
        vec3 n = normalize(vNormal);
        float d = clamp((dot(n, uToLight) + uSoftness) / (1.0 + uSoftness), 0.0, 1.0);
        c = clamp(c * (uAmbient + uLight * d), 0.0, 1.0);
    }
    oColor = vec4(c, vColor.a);
}
)";

// The overlay: UI rectangles (rounded corners and outlines from a distance field, gradient tint, optional texture
// and fill) and the glyphs of texts, drawn instanced, six corners per instance. A rectangle's two triangles meet
// on one diagonal, a glyph's on the other, as they always have.
inline constexpr const char* PanelVertex = R"(#version 330 core
layout(location = 0) in mat4 iTransform;
layout(location = 4) in vec4 iRect;    // x, y, width, height
layout(location = 5) in vec4 iUv;      // an image: x, y, width, height; a glyph: left, bottom, right, top
layout(location = 6) in vec4 iTop;     // a glyph's colour
layout(location = 7) in vec4 iBottom;
layout(location = 8) in vec4 iShape;   // corner radius, outline, fill amount, fill mode
layout(location = 9) in vec2 iLook;    // alpha, kind (0 flat, 1 image, 2 glyph)
const vec2 PanelCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
const vec2 GlyphCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
out vec2 vLocal;
out vec2 vCorner;
out vec2 vGlyphUv;
flat out vec2 vSize;
flat out vec4 vUv;
flat out vec4 vTop;
flat out vec4 vBottom;
flat out vec4 vShape;
flat out float vAlpha;
flat out int vKind;
void main() {
    vKind = int(iLook.y);
    vec2 corner = vKind == 2 ? GlyphCorners[gl_VertexID] : PanelCorners[gl_VertexID];
    vCorner = corner;
    vLocal = corner * iRect.zw;
    vGlyphUv = vec2(corner.x < 0.5 ? iUv.x : iUv.z, corner.y < 0.5 ? iUv.y : iUv.w);
    vSize = iRect.zw;
    vUv = iUv;
    vTop = iTop;
    vBottom = iBottom;
    vShape = iShape;
    vAlpha = iLook.x;
    gl_Position = iTransform * vec4(iRect.xy + vLocal, 0.0, 1.0);
}
)";

// The software driver runs both sides of every branch for every pixel, so the fragment shader is built in variants
// that leave out what a run does not draw: PanelFragmentHead, then a line "#define <NAME> 0|1" for each of
// PanelFeatureNames, then PanelFragmentBody. Each part kept is the same code in every variant, so a pixel comes out
// the same whichever variant drew it.
inline constexpr const char* PanelFragmentHead = "#version 330 core\n";
inline constexpr const char* PanelFeatureNames[] = {
    "GLYPHS",        // texts' glyphs
    "PANELS",        // rectangles
    "IMAGES",        // rectangles showing a picture
    "FILLS",         // rectangles filled only part of the way, across or up
    "RADIAL_FILLS",  // rectangles filled part of the way round
    "BACKDROP",      // a frosted pane over the blurred picture behind it
};
inline constexpr const char* PanelFragmentBody = R"(
in vec2 vLocal;
in vec2 vCorner;
in vec2 vGlyphUv;
flat in vec2 vSize;
flat in vec4 vUv;
flat in vec4 vTop;
flat in vec4 vBottom;
flat in vec4 vShape;
flat in float vAlpha;
flat in int vKind;
uniform sampler2D uImage;
uniform sampler2D uAtlas;
uniform sampler2D uBackdropImage;
uniform vec2 uTargetSize;
out vec4 oColor;
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
#if GLYPHS
    if (vKind == 2) {
        float coverage = texture(uAtlas, vGlyphUv).r;
        float a = vTop.a * coverage * vAlpha;
        if (a <= 0.0) discard;
        oColor = vec4(vTop.rgb, a);
        return;
    }
#endif
#if PANELS
#if FILLS || RADIAL_FILLS
    float fill = vShape.z;
    if (fill < 1.0) {
        float along = vCorner.x;
        if (vShape.w == 1.0) along = vCorner.y;
#if RADIAL_FILLS
        if (vShape.w == 2.0) {
            vec2 d = vCorner - 0.5;
            along = fract(atan(d.x, d.y) / 6.28318530718 + 1.0);  // 0 at the top, growing clockwise
        }
#endif
        if (along > fill) discard;
    }
#endif
    vec2 halfSize = vSize * 0.5;
    float r = clamp(vShape.x, 0.0, min(halfSize.x, halfSize.y));
    float d = RoundedBox(vLocal - halfSize, halfSize, r);
    float aa = max(fwidth(d), 1e-4);
    float cover = clamp(0.5 - d / aa, 0.0, 1.0);
    if (vShape.y > 0.0) cover *= clamp(0.5 + (d + vShape.y) / aa, 0.0, 1.0);
    vec4 c = mix(vBottom, vTop, vCorner.y);
#if IMAGES
    if (vKind == 1) c *= texture(uImage, vec2(vUv.x + vCorner.x * vUv.z, vUv.y + (1.0 - vCorner.y) * vUv.w));
#endif
#if BACKDROP
    // A frosted pane: the blurred picture behind, with the tint laid over it by its alpha.
    vec3 behind = texture(uBackdropImage, gl_FragCoord.xy / uTargetSize).rgb;
    float a = cover * vAlpha;
    if (a <= 0.0) discard;
    oColor = vec4(mix(behind, c.rgb, c.a), a);
#else
    c.a *= cover * vAlpha;
    if (c.a <= 0.0) discard;
    oColor = c;
#endif
#endif
}
)";

// One direction of a Gaussian blur over a whole picture (drawn as a quad over the target).
inline constexpr const char* BlurVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner;
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* BlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
uniform float uSigma;
uniform int uRadius;
out vec4 oColor;
void main() {
    vec4 sum = texture(uSource, vUv);
    float total = 1.0;
    float k = -0.5 / (uSigma * uSigma);
    for (int i = 1; i <= uRadius; ++i) {
        float w = exp(float(i * i) * k);
        sum += (texture(uSource, vUv + uStep * float(i)) + texture(uSource, vUv - uStep * float(i))) * w;
        total += 2.0 * w;
    }
    oColor = vec4(sum.rgb / total, 1.0);
}
)";

// Particles: camera-facing quads built on the CPU in view space.
inline constexpr const char* ParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aViewPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aViewPosition, 1.0);
}
)";

inline constexpr const char* ParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uShape;
uniform int uTextured;
uniform sampler2D uImage;
uniform float uAlpha;
out vec4 oColor;
float Star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
void main() {
    vec4 c = vColor;
    vec2 p = vUv * 2.0 - 1.0;
    float cover = 1.0;
    if (uTextured == 1) {
        c *= texture(uImage, vec2(vUv.x, 1.0 - vUv.y));
    } else if (uShape == 1) {
        float d = length(p) - 1.0;
        cover = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    } else if (uShape == 2) {
        float d = Star(p, 0.95, 0.45);
        cover = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    c.a *= cover * uAlpha;
    if (c.a <= 0.0) discard;
    oColor = c;
}
)";

}  // namespace Engine::GLShaders
