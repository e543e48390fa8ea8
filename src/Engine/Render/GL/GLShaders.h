#pragma once

// The shader sources of the OpenGL backend (GLSL 3.30 core).

namespace Engine::GLShaders {

// Meshes: base colour under one directional light with ambient and soft wrap-around.
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uWorld * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* MeshFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
uniform float uSoftness;
out vec4 oColor;
void main() {
    vec3 c = uColor.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float d = clamp((dot(n, uToLight) + uSoftness) / (1.0 + uSoftness), 0.0, 1.0);
        c = clamp(c * (uAmbient + uLight * d), 0.0, 1.0);
    }
    oColor = vec4(c, uColor.a);
}
)";

// UI rectangles: rounded corners and outlines from a distance field, gradient tint, optional texture and fill.
inline constexpr const char* QuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uTransform;
uniform vec4 uRect;
out vec2 vLocal;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    vLocal = aCorner * uRect.zw;
    gl_Position = uTransform * vec4(uRect.xy + vLocal, 0.0, 1.0);
}
)";

inline constexpr const char* QuadFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vCorner;
uniform vec2 uSize;
uniform float uRadius;
uniform float uOutline;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform int uTextured;
uniform sampler2D uImage;
uniform vec4 uUv;
uniform float uFill;
uniform int uFillMode;
uniform float uAlpha;
uniform int uBackdrop;
uniform sampler2D uBackdropImage;
uniform vec2 uTargetSize;
out vec4 oColor;
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    if (uFill < 1.0) {
        float along = vCorner.x;
        if (uFillMode == 1) along = vCorner.y;
        if (uFillMode == 2) {
            vec2 d = vCorner - 0.5;
            along = fract(atan(d.x, d.y) / 6.28318530718 + 1.0);  // 0 at the top, growing clockwise
        }
        if (along > uFill) discard;
    }
    vec2 halfSize = uSize * 0.5;
    float r = clamp(uRadius, 0.0, min(halfSize.x, halfSize.y));
    float d = RoundedBox(vLocal - halfSize, halfSize, r);
    float aa = max(fwidth(d), 1e-4);
    float cover = clamp(0.5 - d / aa, 0.0, 1.0);
    if (uOutline > 0.0) cover *= clamp(0.5 + (d + uOutline) / aa, 0.0, 1.0);
    vec4 c = mix(uBottom, uTop, vCorner.y);
    if (uTextured == 1) c *= texture(uImage, vec2(uUv.x + vCorner.x * uUv.z, uUv.y + (1.0 - vCorner.y) * uUv.w));
    if (uBackdrop == 1) {
        // A frosted pane: the blurred picture behind, with the tint laid over it by its alpha.
        vec3 behind = texture(uBackdropImage, gl_FragCoord.xy / uTargetSize).rgb;
        float a = cover * uAlpha;
        if (a <= 0.0) discard;
        oColor = vec4(mix(behind, c.rgb, c.a), a);
        return;
    }
    c.a *= cover * uAlpha;
    if (c.a <= 0.0) discard;
    oColor = c;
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

// Text: glyph coverage from the atlas.
inline constexpr const char* TextVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* TextFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
uniform float uAlpha;
out vec4 oColor;
void main() {
    float coverage = texture(uAtlas, vUv).r;
    float a = uColor.a * coverage * uAlpha;
    if (a <= 0.0) discard;
    oColor = vec4(uColor.rgb, a);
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
