// glLight, glLightModel, glMaterial, glColorMaterial and glShadeModel, and the queries of
// lights and materials.
#include <algorithm>
#include <array>
#include <cmath>

#include "Context.h"

using namespace gl11;

namespace {

using Params = std::array<float, 4>;

// How many values a parameter of glLight takes, or 0 for a name that is not one.
int LightParamCount(GLenum pname) {
    // The count does two jobs: it tells Copy how many values to read from the caller, and 0 makes
    // SetLight refuse the name.
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
        return 1;
    default:
        return 0;
    }
}

int MaterialParamCount(GLenum pname) {
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    case GL_SHININESS:
        return 1;
    // Counted as a known name so that SetMaterial answers it with a notice and not with
    // GL_INVALID_ENUM.
    case GL_COLOR_INDEXES:
        return 3;
    default:
        return 0;
    }
}

int LightModelParamCount(GLenum pname) {
    switch (pname) {
    case GL_LIGHT_MODEL_AMBIENT:
        return 4;
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
    case GL_LIGHT_MODEL_TWO_SIDE:
    case GL_LIGHT_MODEL_COLOR_CONTROL:
        return 1;
    default:
        return 0;
    }
}

// Reads exactly count values and leaves the rest 0. For an unknown name the count is 0, so the
// caller's pointer is not read at all before the error is raised.
template <class T> Params Copy(const T* values, int count) {
    Params p{0, 0, 0, 0};
    for (int i = 0; i < count; ++i)
        p[i] = static_cast<float>(values[i]);
    return p;
}

// Integer colours of glLightiv and glMaterialiv map the type's range onto -1 .. 1.
Params IntegerColor(const GLint* v) {
    Params p;
    // Worked out in double, since 2 * v would overflow an int and a float would lose the low
    // digits. 2147483647 gives 1, -2147483648 gives -1 and 0 gives about 2.3e-10.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<float>((2.0 * v[i] + 1) / 4294967295.0);
    return p;
}

// Every name here must take four values, because IntegerColor always reads four. GL_POSITION takes
// four as well but is left out: its integers are coordinates and keep their size.
bool IsColor(GLenum pname) {
    return pname == GL_AMBIENT || pname == GL_DIFFUSE || pname == GL_SPECULAR ||
           pname == GL_EMISSION || pname == GL_AMBIENT_AND_DIFFUSE ||
           pname == GL_LIGHT_MODEL_AMBIENT;
}

void SetLight(GLenum light, GLenum pname, const Params& p) {
    Do([=](Context& c) {
        // Checking the name here is what lets the switch's default case take everything left over
        // as an attenuation factor.
        if (light < GL_LIGHT0 || light >= GL_LIGHT0 + kLights || LightParamCount(pname) == 0) {
            c.Error(GL_INVALID_ENUM);
            return;
        }
        Light& l = c.lighting.lights[light - GL_LIGHT0];
        switch (pname) {
        case GL_AMBIENT:
            l.ambient = p;
            break;
        case GL_DIFFUSE:
            l.diffuse = p;
            break;
        case GL_SPECULAR:
            l.specular = p;
            break;
        case GL_POSITION:
            // The modelview of this moment places the light in eye space, so later matrix changes
            // do not move it. To keep a light fixed in the scene, a program gives its position
            // again after setting the camera. PositionSet then renews the unit vector that
            // directional lights are lit with.
            l.position = Transform(c.modelview.top, p);
            l.PositionSet();
            break;
        case GL_SPOT_DIRECTION:
            // Turned into eye space like the position, but as a direction. SpotSet must follow,
            // since lighting reads the unit vector and not this one.
            l.spotDirection = TransformDirection(c.modelview.top, {p[0], p[1], p[2]});
            l.SpotSet();
            break;
        case GL_SPOT_EXPONENT:
            // On a refused value the light keeps its old setting, here and in the cases below.
            if (p[0] < 0 || p[0] > 128)
                return c.Error(GL_INVALID_VALUE);
            l.spotExponent = p[0];
            break;
        case GL_SPOT_CUTOFF:
            // Cones go up to 90 degrees, and 180 alone means no cone: 90 and 180 are taken, 91 is
            // refused.
            if ((p[0] < 0 || p[0] > 90) && p[0] != 180)
                return c.Error(GL_INVALID_VALUE);
            l.spotCutoff = p[0];
            l.SpotSet();
            break;
        default: {
            if (p[0] < 0)
                return c.Error(GL_INVALID_VALUE);
            // The three attenuation names are consecutive numbers, so the difference is the index:
            // 0 for constant, 1 for linear, 2 for quadratic.
            l.attenuation[pname - GL_CONSTANT_ATTENUATION] = p[0];
            break;
        }
        }
    });
}

void SetLightModel(GLenum pname, const Params& p) {
    Do([=](Context& c) {
        switch (pname) {
        case GL_LIGHT_MODEL_AMBIENT:
            c.lighting.modelAmbient = p;
            break;
        case GL_LIGHT_MODEL_LOCAL_VIEWER:
            c.lighting.localViewer = p[0] != 0;
            break;
        case GL_LIGHT_MODEL_TWO_SIDE:
            c.lighting.twoSide = p[0] != 0;
            break;
        case GL_LIGHT_MODEL_COLOR_CONTROL:
            // The enum arrives as a float. Values this small convert exactly, so comparing with ==
            // is sound.
            if (p[0] == GL_SINGLE_COLOR)
                c.lighting.separateSpecular = false;
            else if (p[0] == GL_SEPARATE_SPECULAR_COLOR)
                c.lighting.separateSpecular = true;
            else
                c.Error(GL_INVALID_ENUM);
            break;
        default:
            c.Error(GL_INVALID_ENUM);
            break;
        }
    });
}

void SetMaterial(GLenum face, GLenum pname, const Params& p) {
    // glMaterial is one of the calls allowed between glBegin and glEnd.
    Do(
        [=](Context& c) {
            if ((face != GL_FRONT && face != GL_BACK && face != GL_FRONT_AND_BACK) ||
                MaterialParamCount(pname) == 0) {
                c.Error(GL_INVALID_ENUM);
                return;
            }
            if (pname == GL_COLOR_INDEXES) {
                c.Notice("glMaterial(GL_COLOR_INDEXES): there is no colour-index mode");
                return;
            }
            // Tested before the loop, so a refused shininess leaves both faces unchanged.
            if (pname == GL_SHININESS && (p[0] < 0 || p[0] > 128)) {
                c.Error(GL_INVALID_VALUE);
                return;
            }
            for (int f = 0; f < 2; ++f) {
                // Skips a face when only the other one was named. GL_FRONT_AND_BACK equals
                // neither, so both materials are set.
                if (face == (f == 0 ? GL_BACK : GL_FRONT))
                    continue;
                Material& m = c.lighting.materials[f];
                // GL_AMBIENT_AND_DIFFUSE passes both this test and the next, so one call sets the
                // two colours.
                if (pname == GL_AMBIENT || pname == GL_AMBIENT_AND_DIFFUSE)
                    m.ambient = p;
                if (pname == GL_DIFFUSE || pname == GL_AMBIENT_AND_DIFFUSE)
                    m.diffuse = p;
                if (pname == GL_SPECULAR)
                    m.specular = p;
                if (pname == GL_EMISSION)
                    m.emission = p;
                if (pname == GL_SHININESS)
                    m.shininess = p[0];
            }
        },
        kAnywhere);
}

} // namespace

void lglLightf(GLenum light, GLenum pname, GLfloat param) {
    // The single-value form is for names that take one value. GL_POSITION, with its four, is
    // refused like an unknown name, as one number could not fill it.
    if (LightParamCount(pname) != 1)
        return Do([](Context& c) { c.Error(GL_INVALID_ENUM); });
    SetLight(light, pname, {param, 0, 0, 0});
}
// The values are copied out before Do, so the array need not outlive the call.
void lglLightfv(GLenum light, GLenum pname, const GLfloat* params) {
    SetLight(light, pname, Copy(params, LightParamCount(pname)));
}
// The number is passed on as it is, without the colour mapping, because no single-value name is a
// colour.
void lglLighti(GLenum light, GLenum pname, GLint param) {
    lglLightf(light, pname, static_cast<float>(param));
}
void lglLightiv(GLenum light, GLenum pname, const GLint* params) {
    // Colours are scaled from the integer range to -1 .. 1; positions, directions and factors are
    // only converted to float.
    SetLight(light, pname,
             IsColor(pname) ? IntegerColor(params) : Copy(params, LightParamCount(pname)));
}

void lglLightModelf(GLenum pname, GLfloat param) {
    if (LightModelParamCount(pname) != 1)
        return Do([](Context& c) { c.Error(GL_INVALID_ENUM); });
    SetLightModel(pname, {param, 0, 0, 0});
}
void lglLightModelfv(GLenum pname, const GLfloat* params) {
    SetLightModel(pname, Copy(params, LightModelParamCount(pname)));
}
// GL_LIGHT_MODEL_COLOR_CONTROL takes an enum, which travels as a float from here to the comparison
// in SetLightModel.
void lglLightModeli(GLenum pname, GLint param) {
    lglLightModelf(pname, static_cast<float>(param));
}
void lglLightModeliv(GLenum pname, const GLint* params) {
    SetLightModel(pname, IsColor(pname) ? IntegerColor(params)
                                        : Copy(params, LightModelParamCount(pname)));
}

void lglMaterialf(GLenum face, GLenum pname, GLfloat param) {
    // Shininess is the only material parameter with a single value. The error is raised with
    // kAnywhere too, as glMaterial may be called between glBegin and glEnd.
    if (pname != GL_SHININESS)
        return Do([](Context& c) { c.Error(GL_INVALID_ENUM); }, kAnywhere);
    SetMaterial(face, pname, {param, 0, 0, 0});
}
void lglMaterialfv(GLenum face, GLenum pname, const GLfloat* params) {
    SetMaterial(face, pname, Copy(params, MaterialParamCount(pname)));
}
void lglMateriali(GLenum face, GLenum pname, GLint param) {
    lglMaterialf(face, pname, static_cast<float>(param));
}
void lglMaterialiv(GLenum face, GLenum pname, const GLint* params) {
    SetMaterial(face, pname,
                IsColor(pname) ? IntegerColor(params) : Copy(params, MaterialParamCount(pname)));
}

// Chooses which material parameters follow glColor. Parameters no longer tracked keep the last
// colour they were given.
void lglColorMaterial(GLenum face, GLenum mode) {
    Do([=](Context& c) {
        const bool faceOk = face == GL_FRONT || face == GL_BACK || face == GL_FRONT_AND_BACK;
        const bool modeOk = mode == GL_EMISSION || mode == GL_AMBIENT || mode == GL_DIFFUSE ||
                            mode == GL_SPECULAR || mode == GL_AMBIENT_AND_DIFFUSE;
        if (!faceOk || !modeOk) {
            c.Error(GL_INVALID_ENUM);
            return;
        }
        c.lighting.colorMaterialFace = face;
        c.lighting.colorMaterialMode = mode;
        // While tracking is on, the new choice takes the current colour at once. After glColor
        // with red, choosing GL_FRONT and GL_DIFFUSE makes the front diffuse colour red without
        // another glColor. TracksFace and TrackColor read the face and mode, so both are stored
        // first.
        if (c.lighting.colorMaterial)
            for (int f = 0; f < 2; ++f)
                if (TracksFace(c.lighting, f))
                    TrackColor(c.lighting, c.color, c.lighting.materials[f]);
    });
}

void lglShadeModel(GLenum mode) {
    Do([=](Context& c) {
        if (mode != GL_FLAT && mode != GL_SMOOTH)
            return c.Error(GL_INVALID_ENUM);
        c.shadeModel = mode;
    });
}

// Writes as many values as the name takes, so params needs room for up to four. On an error params
// is left untouched.
void lglGetLightfv(GLenum light, GLenum pname, GLfloat* params) {
    Now([=](Context& c) {
        if (light < GL_LIGHT0 || light >= GL_LIGHT0 + kLights || LightParamCount(pname) == 0)
            return c.Error(GL_INVALID_ENUM);
        const Light& l = c.lighting.lights[light - GL_LIGHT0];
        auto put = [params](const float* v, int n) { std::copy(v, v + n, params); };
        switch (pname) {
        case GL_AMBIENT:
            return put(l.ambient.data(), 4);
        case GL_DIFFUSE:
            return put(l.diffuse.data(), 4);
        case GL_SPECULAR:
            return put(l.specular.data(), 4);
        case GL_POSITION:
            // The position and spot direction come back in eye space, as SetLight stored them, and
            // not as the program gave them.
            return put(l.position.data(), 4);
        case GL_SPOT_DIRECTION:
            return put(l.spotDirection.data(), 3);
        case GL_SPOT_EXPONENT:
            return put(&l.spotExponent, 1);
        case GL_SPOT_CUTOFF:
            return put(&l.spotCutoff, 1);
        default:
            return put(&l.attenuation[pname - GL_CONSTANT_ATTENUATION], 1);
        }
    });
}

void lglGetMaterialfv(GLenum face, GLenum pname, GLfloat* params) {
    Now([=](Context& c) {
        // A query needs one face and one parameter. GL_FRONT_AND_BACK and GL_AMBIENT_AND_DIFFUSE
        // are good for setting but would name two values that may differ.
        if ((face != GL_FRONT && face != GL_BACK) || MaterialParamCount(pname) == 0 ||
            pname == GL_AMBIENT_AND_DIFFUSE || pname == GL_COLOR_INDEXES)
            return c.Error(GL_INVALID_ENUM);
        const Material& m = c.lighting.materials[face == GL_FRONT ? 0 : 1];
        // After the check above, the only name that is not one of these four colours is
        // GL_SHININESS, so null stands for it and a single value is written.
        const Vec4* v = pname == GL_AMBIENT    ? &m.ambient
                        : pname == GL_DIFFUSE  ? &m.diffuse
                        : pname == GL_SPECULAR ? &m.specular
                        : pname == GL_EMISSION ? &m.emission
                                               : nullptr;
        if (v)
            std::copy(v->begin(), v->end(), params);
        else
            params[0] = m.shininess;
    });
}
