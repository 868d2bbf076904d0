// The shaders: the vertices come lit and transformed (Vertices.cpp), so the vertex shader only
// passes them on; the fragment shader does the per-fragment steps of OpenGL 1.1 in its order.
#include "Shaders.h"

namespace gl11 {

const char* const kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aFront;
layout(location = 2) in vec4 aFrontSecondary;
layout(location = 3) in vec4 aBack;
layout(location = 4) in vec4 aBackSecondary;
layout(location = 5) in vec4 aTexCoord;
uniform float uPointSize;
out vec4 vFront;
out vec3 vFrontSecondary;
out vec4 vBack;
out vec3 vBackSecondary;
out vec4 vTexCoord;
out float vFogCoord;
void main() {
    gl_Position = aPosition;
    gl_PointSize = uPointSize;
    vFront = aFront;
    vFrontSecondary = aFrontSecondary.rgb;
    vFogCoord = aFrontSecondary.w;
    vBack = aBack;
    vBackSecondary = aBackSecondary.rgb;
    vTexCoord = aTexCoord;
}
)";

// The enums are OpenGL's: GL_MODULATE 0x2100, GL_DECAL 0x2101, GL_BLEND 0x0BE2, GL_REPLACE
// 0x1E01; GL_LINEAR 0x2601, GL_EXP 0x0800, GL_EXP2 0x0801; the comparisons 0x0200 .. 0x0207.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec4 vFront;
in vec3 vFrontSecondary;
in vec4 vBack;
in vec3 vBackSecondary;
in vec4 vTexCoord;
in float vFogCoord;
uniform bool uTexture;
uniform int uEnvMode;
uniform bool uTextureHasColor;
uniform bool uTextureHasAlpha;
uniform vec4 uEnvColor;
uniform sampler2D uSampler;
uniform int uFogMode;
uniform float uFogStart;
uniform float uFogScale;
uniform float uFogDensity;
uniform vec4 uFogColor;
uniform bool uTwoSide;
uniform int uAlphaFunc;
uniform float uAlphaRef;
out vec4 fragColor;

bool Passes(float a) {
    if (uAlphaFunc == 0x0200) return false;
    if (uAlphaFunc == 0x0201) return a < uAlphaRef;
    if (uAlphaFunc == 0x0202) return a == uAlphaRef;
    if (uAlphaFunc == 0x0203) return a <= uAlphaRef;
    if (uAlphaFunc == 0x0204) return a > uAlphaRef;
    if (uAlphaFunc == 0x0205) return a != uAlphaRef;
    if (uAlphaFunc == 0x0206) return a >= uAlphaRef;
    return true;
}

void main() {
    bool back = uTwoSide && !gl_FrontFacing;
    vec4 color = back ? vBack : vFront;
    vec3 secondary = back ? vBackSecondary : vFrontSecondary;
    if (uTexture) {
        vec4 t = textureProj(uSampler, vTexCoord.xyw);
        if (uEnvMode == 0x1E01) {
            color = vec4(uTextureHasColor ? t.rgb : color.rgb,
                         uTextureHasAlpha ? t.a : color.a);
        } else if (uEnvMode == 0x2101) {
            color.rgb = mix(color.rgb, t.rgb, t.a);
        } else if (uEnvMode == 0x0BE2) {
            if (uTextureHasColor) color.rgb = mix(color.rgb, uEnvColor.rgb, t.rgb);
            color.a *= t.a;
        } else {
            color *= t;
        }
    }
    color.rgb = min(color.rgb + secondary, 1.0);
    if (uFogMode != 0) {
        float f;
        if (uFogMode == 0x2601) f = (uFogStart - vFogCoord) * uFogScale + 1.0;
        else if (uFogMode == 0x0800) f = exp(-uFogDensity * vFogCoord);
        else f = exp(-(uFogDensity * vFogCoord) * (uFogDensity * vFogCoord));
        color.rgb = mix(uFogColor.rgb, color.rgb, clamp(f, 0.0, 1.0));
    }
    if (!Passes(color.a)) discard;
    fragColor = color;
}
)";

} // namespace gl11
