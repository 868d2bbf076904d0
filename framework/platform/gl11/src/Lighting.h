// The lights, the materials and the light model, and the lighting of one vertex as OpenGL 1.1
// computes it (with OpenGL 1.2's separate specular colour).
#pragma once

#include <GLES3/gl3.h>

#include "../include/gl11/Api.h"
#include "Math.h"

namespace gl11 {

constexpr int kLights = 8;

struct Light {
    Vec4 ambient{0, 0, 0, 1};
    Vec4 diffuse{0, 0, 0, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 position{0, 0, 1, 0}; // in eye coordinates, as glLight's modelview made it
    Vec3 spotDirection{0, 0, -1};
    float spotExponent = 0;
    float spotCutoff = 180;
    float attenuation[3] = {1, 0, 0}; // constant, linear, quadratic
    bool enabled = false;

    // What every vertex's lighting needs of the position and the spot, worked out when they
    // are set: the unit vector towards a directional light, the unit spot direction and the
    // cosine of the cut-off.
    Vec3 towards{0, 0, 1}, spotUnit{0, 0, -1};
    float spotCosine = -1;
    void PositionSet() { towards = Normalized({position[0], position[1], position[2]}); }
    void SpotSet();
};

struct Material {
    Vec4 ambient{0.2f, 0.2f, 0.2f, 1};
    Vec4 diffuse{0.8f, 0.8f, 0.8f, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 emission{0, 0, 0, 1};
    float shininess = 0;
};

struct LightingState {
    LightingState();

    bool enabled = false;
    Light lights[kLights];
    Material materials[2]; // front, back
    Vec4 modelAmbient{0.2f, 0.2f, 0.2f, 1};
    bool localViewer = false;
    bool twoSide = false;
    bool separateSpecular = false;
    bool colorMaterial = false;
    GLenum colorMaterialFace = GL_FRONT_AND_BACK;
    GLenum colorMaterialMode = GL_AMBIENT_AND_DIFFUSE;
    bool normalize = false;
    bool rescaleNormal = false;
};

// Whether glColor, through GL_COLOR_MATERIAL, sets the material of face 0 (front) or 1 (back).
bool TracksFace(const LightingState& state, int face);
// The material's tracked parameters set to the colour.
void TrackColor(const LightingState& state, const Vec4& color, Material& material);

// The colour of a vertex at eye position `eye` with eye-space normal `normal` (already turned
// for the back face): `primary` with alpha, and `secondary`, the specular part when it is kept
// separate (black otherwise). Both clamped to 0..1.
void LightVertex(const LightingState& state, const Material& material, const Vec4& eye,
                 const Vec3& normal, Vec4& primary, Vec4& secondary);

} // namespace gl11
