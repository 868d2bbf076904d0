// The shaders: the vertices come lit and transformed (Vertices.cpp), so the vertex shader only
// passes them on; the fragment shader does the per-fragment steps of OpenGL 1.1 in its order,
// each step chosen by a #define when the program is compiled.
#include "Shaders.h"

#include <cstddef>

#include "../include/gl11/Api.h"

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

namespace {

// Follows the #defines of FragmentShader: TWO_SIDE; one of TEXTURE_MODULATE, TEXTURE_DECAL,
// TEXTURE_BLEND, TEXTURE_REPLACE, with TEXTURE_COLOR and TEXTURE_ALPHA for the texture's
// components; one of FOG_LINEAR, FOG_EXP, FOG_EXP2; ALPHA_PASSES(a) for the alpha test.
const char* const kFragmentBody = R"(precision highp float;
in vec4 vFront;
in vec3 vFrontSecondary;
in vec4 vBack;
in vec3 vBackSecondary;
in vec4 vTexCoord;
in float vFogCoord;
uniform vec4 uEnvColor;
uniform sampler2D uSampler;
uniform float uFogStart;
uniform float uFogScale;
uniform float uFogDensity;
uniform vec4 uFogColor;
uniform float uAlphaRef;
out vec4 fragColor;

void main() {
#ifdef TWO_SIDE
    bool back = !gl_FrontFacing;
    vec4 color = back ? vBack : vFront;
    vec3 secondary = back ? vBackSecondary : vFrontSecondary;
#else
    vec4 color = vFront;
    vec3 secondary = vFrontSecondary;
#endif
#if defined(TEXTURE_MODULATE) || defined(TEXTURE_DECAL) || defined(TEXTURE_BLEND) || defined(TEXTURE_REPLACE)
    vec4 t = textureProj(uSampler, vTexCoord.xyw);
#endif
#if defined(TEXTURE_MODULATE)
    color *= t;
#elif defined(TEXTURE_DECAL)
    color.rgb = mix(color.rgb, t.rgb, t.a);
#elif defined(TEXTURE_BLEND)
#ifdef TEXTURE_COLOR
    color.rgb = mix(color.rgb, uEnvColor.rgb, t.rgb);
#endif
    color.a *= t.a;
#elif defined(TEXTURE_REPLACE)
#ifdef TEXTURE_COLOR
    color.rgb = t.rgb;
#endif
#ifdef TEXTURE_ALPHA
    color.a = t.a;
#endif
#endif
    color.rgb = min(color.rgb + secondary, 1.0);
#if defined(FOG_LINEAR)
    float f = (uFogStart - vFogCoord) * uFogScale + 1.0;
#elif defined(FOG_EXP)
    float f = exp(-uFogDensity * vFogCoord);
#elif defined(FOG_EXP2)
    float f = exp(-(uFogDensity * vFogCoord) * (uFogDensity * vFogCoord));
#endif
#if defined(FOG_LINEAR) || defined(FOG_EXP) || defined(FOG_EXP2)
    color.rgb = mix(uFogColor.rgb, color.rgb, clamp(f, 0.0, 1.0));
#endif
#ifdef ALPHA_PASSES
    if (!ALPHA_PASSES(color.a)) discard;
#endif
    fragColor = color;
}
)";

struct Define {
    GLenum value;
    const char* text;
};

// The text of the table's entry for the value, or `otherwise`.
template <std::size_t N>
const char* DefineOf(GLenum value, const Define (&table)[N], const char* otherwise) {
    for (const Define& d : table)
        if (d.value == value)
            return d.text;
    return otherwise;
}

// The texture environment's step; any other mode modulates, as GL_MODULATE does.
constexpr Define kTextureDefines[] = {{0, ""},
                                      {GL_DECAL, "#define TEXTURE_DECAL\n"},
                                      {GL_BLEND, "#define TEXTURE_BLEND\n"},
                                      {GL_REPLACE, "#define TEXTURE_REPLACE\n"}};
constexpr Define kFogDefines[] = {
    {0, ""}, {GL_LINEAR, "#define FOG_LINEAR\n"}, {GL_EXP, "#define FOG_EXP\n"}};
// The alpha test's comparison of the fragment's alpha a with the reference; none for
// GL_ALWAYS, which passes every fragment.
constexpr Define kAlphaDefines[] = {{GL_NEVER, "#define ALPHA_PASSES(a) false\n"},
                                    {GL_LESS, "#define ALPHA_PASSES(a) ((a) < uAlphaRef)\n"},
                                    {GL_EQUAL, "#define ALPHA_PASSES(a) ((a) == uAlphaRef)\n"},
                                    {GL_LEQUAL, "#define ALPHA_PASSES(a) ((a) <= uAlphaRef)\n"},
                                    {GL_GREATER, "#define ALPHA_PASSES(a) ((a) > uAlphaRef)\n"},
                                    {GL_NOTEQUAL, "#define ALPHA_PASSES(a) ((a) != uAlphaRef)\n"},
                                    {GL_GEQUAL, "#define ALPHA_PASSES(a) ((a) >= uAlphaRef)\n"}};

} // namespace

bool ShaderChoice::operator==(const ShaderChoice& o) const {
    return envMode == o.envMode && textureHasColor == o.textureHasColor &&
           textureHasAlpha == o.textureHasAlpha && fogMode == o.fogMode && twoSide == o.twoSide &&
           alphaFunc == o.alphaFunc;
}

std::string FragmentShader(const ShaderChoice& c) {
    std::string source = "#version 300 es\n";
    if (c.twoSide)
        source += "#define TWO_SIDE\n";
    source += DefineOf(c.envMode, kTextureDefines, "#define TEXTURE_MODULATE\n");
    if (c.textureHasColor)
        source += "#define TEXTURE_COLOR\n";
    if (c.textureHasAlpha)
        source += "#define TEXTURE_ALPHA\n";
    source += DefineOf(c.fogMode, kFogDefines, "#define FOG_EXP2\n");
    source += DefineOf(c.alphaFunc, kAlphaDefines, "");
    return source + kFragmentBody;
}

} // namespace gl11
