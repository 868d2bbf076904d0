// The per-vertex lighting of OpenGL 1.1.
#include "Lighting.h"

#include <algorithm>
#include <cmath>

namespace gl11 {

// Computes a vertex's colour on the CPU from the lights, the materials and the light model.
// LightVertex adds up the enabled lights, asking Reach how strongly each one arrives and from
// where. Reach relies on values prepared in the light, so SpotSet must run after a change to the
// spot direction or cut-off, and PositionSet after one to the position. TrackColor writes the
// current colour into a material beforehand, so lighting itself reads only materials.
LightingState::LightingState() {
    // Light 0 is white; the others have no colour until they are given one.
    lights[0].diffuse = {1, 1, 1, 1};
    lights[0].specular = {1, 1, 1, 1};
}

// A cut-off of 60 degrees is kept as the cosine 0.5, which spares each vertex a call to cos.
void Light::SpotSet() {
    spotUnit = Normalized(spotDirection);
    spotCosine = std::cos(spotCutoff * static_cast<float>(M_PI / 180));
}

bool TracksFace(const LightingState& state, int face) {
    return state.colorMaterialFace == GL_FRONT_AND_BACK ||
           state.colorMaterialFace == (face == 0 ? GL_FRONT : GL_BACK);
}

void TrackColor(const LightingState& state, const Vec4& color, Material& material) {
    switch (state.colorMaterialMode) {
    case GL_EMISSION:
        material.emission = color;
        break;
    case GL_AMBIENT:
        material.ambient = color;
        break;
    case GL_DIFFUSE:
        material.diffuse = color;
        break;
    case GL_SPECULAR:
        material.specular = color;
        break;
    // lglColorMaterial refuses other modes, so only the combined one gets here.
    default: // GL_AMBIENT_AND_DIFFUSE
        material.ambient = color;
        material.diffuse = color;
        break;
    }
}

namespace {

float Clamp01(float v) {
    return std::min(std::max(v, 0.0f), 1.0f);
}

// How much of a light reaches the vertex through its attenuation and its spot cone, and the
// unit vector from the vertex to the light.
float Reach(const Light& light, const Vec3& vertex, Vec3& toLight) {
    float factor = 1;
    // A w of 0 marks a directional light, which has no distance and so no attenuation. Otherwise
    // x, y and z are divided by w: (2, 4, 6, 2) stands at (1, 2, 3).
    if (light.position[3] != 0) {
        const float w = light.position[3];
        const Vec3 d{light.position[0] / w - vertex[0], light.position[1] / w - vertex[1],
                     light.position[2] / w - vertex[2]};
        const float distance = std::sqrt(Dot(d, d));
        toLight = Normalized(d);
        const float* k = light.attenuation;
        // With factors 1, 0 and 0.25, a light at distance 2 arrives at 1 / (1 + 1) = 0.5.
        factor = 1 / (k[0] + k[1] * distance + k[2] * distance * distance);
    } else {
        toLight = light.towards;
    }
    if (light.spotCutoff != 180) {
        // toLight points at the light, so it is negated to compare with the spot's direction. A
        // larger cosine means a smaller angle: 30 degrees off the axis gives 0.87, inside a 60
        // degree cone's 0.5.
        const float cosine = -Dot(toLight, light.spotUnit);
        if (cosine < light.spotCosine)
            return 0;
        // At a 90 degree cut-off rounding can let a tiny negative cosine through, and pow of that
        // could give NaN.
        factor *= std::pow(std::max(cosine, 0.0f), light.spotExponent);
    }
    return factor;
}

} // namespace

void LightVertex(const LightingState& state, const Material& m, const Vec4& eye, const Vec3& normal,
                 Vec4& primary, Vec4& secondary) {
    const float w = eye[3] != 0 ? eye[3] : 1;
    const Vec3 vertex{eye[0] / w, eye[1] / w, eye[2] / w};
    float color[3], specular[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        color[i] = m.emission[i] + m.ambient[i] * state.modelAmbient[i];
    // The eye is the origin of eye space. Without a local viewer one fixed direction serves all
    // vertices.
    const Vec3 toEye =
        state.localViewer ? Normalized({-vertex[0], -vertex[1], -vertex[2]}) : Vec3{0, 0, 1};
    for (const Light& light : state.lights) {
        if (!light.enabled)
            continue;
        Vec3 toLight;
        const float reach = Reach(light, vertex, toLight);
        if (reach == 0)
            continue;
        const float diffuse = Dot(normal, toLight);
        float highlight = 0;
        // A surface turned away from the light gets no highlight, but still its ambient part
        // below.
        if (diffuse > 0) {
            const Vec3 half =
                Normalized({toLight[0] + toEye[0], toLight[1] + toEye[1], toLight[2] + toEye[2]});
            const float facing = std::max(Dot(normal, half), 0.0f);
            highlight = m.shininess == 0 ? 1 : std::pow(facing, m.shininess);
        }
        for (int i = 0; i < 3; ++i) {
            color[i] += reach * (m.ambient[i] * light.ambient[i] +
                                 std::max(diffuse, 0.0f) * m.diffuse[i] * light.diffuse[i]);
            specular[i] += reach * highlight * m.specular[i] * light.specular[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Clamping follows the sum: 0.8 and 0.5 become 1 together, but stay 0.8 and 0.5 when kept
        // separate.
        if (state.separateSpecular) {
            primary[i] = Clamp01(color[i]);
            secondary[i] = Clamp01(specular[i]);
        } else {
            primary[i] = Clamp01(color[i] + specular[i]);
            secondary[i] = 0;
        }
    }
    // Alpha comes from the material's diffuse colour alone; no light changes it.
    primary[3] = Clamp01(m.diffuse[3]);
    secondary[3] = 0;
}

} // namespace gl11
