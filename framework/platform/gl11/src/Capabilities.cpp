// glEnable, glDisable and glIsEnabled. The capabilities GLES has are passed on to it, and kept
// by the layer as well (GlesState.h); the fixed-function ones are the layer's alone. Those the
// layer cannot draw say so once and keep their value, so that a program that reads them back sees
// what it set.
#include "Context.h"

using namespace gl11;

namespace {

// The layer's flag for a capability, or null for one GLES keeps alone.
bool* LayerFlag(Context& c, GLenum cap) {
    if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + kLights)
        return &c.lighting.lights[cap - GL_LIGHT0].enabled;
    switch (cap) {
    case GL_LIGHTING:
        return &c.lighting.enabled;
    case GL_COLOR_MATERIAL:
        return &c.lighting.colorMaterial;
    case GL_NORMALIZE:
        return &c.lighting.normalize;
    case GL_RESCALE_NORMAL:
        return &c.lighting.rescaleNormal;
    case GL_FOG:
        return &c.switches.fog;
    case GL_TEXTURE_2D:
        return &c.switches.texture2D;
    case GL_ALPHA_TEST:
        return &c.switches.alphaTest;
    case GL_POINT_SMOOTH:
        return &c.switches.pointSmooth;
    case GL_LINE_SMOOTH:
        return &c.switches.lineSmooth;
    case GL_POLYGON_SMOOTH:
        return &c.switches.polygonSmooth;
    case GL_POLYGON_OFFSET_LINE:
        return &c.switches.offsetLine;
    case GL_POLYGON_OFFSET_POINT:
        return &c.switches.offsetPoint;
    default:
        return nullptr;
    }
}

// What is not drawn while the capability is on, or null when all of it is.
const char* Missing(GLenum cap) {
    switch (cap) {
    case GL_POINT_SMOOTH:
        return "GL_POINT_SMOOTH: points are drawn square, without antialiasing";
    case GL_LINE_SMOOTH:
        return "GL_LINE_SMOOTH: lines are drawn without antialiasing";
    case GL_POLYGON_SMOOTH:
        return "GL_POLYGON_SMOOTH: polygon edges are drawn without antialiasing";
    case GL_POLYGON_OFFSET_LINE:
        return "GL_POLYGON_OFFSET_LINE: polygons drawn as lines are not offset";
    case GL_POLYGON_OFFSET_POINT:
        return "GL_POLYGON_OFFSET_POINT: polygons drawn as points are not offset";
    default:
        return nullptr;
    }
}

void Switch(GLenum cap, bool on) {
    Do([=](Context& c) {
        if (bool* flag = LayerFlag(c, cap)) {
            *flag = on;
            if (on && cap == GL_COLOR_MATERIAL)
                for (int f = 0; f < 2; ++f)
                    if (TracksFace(c.lighting, f))
                        TrackColor(c.lighting, c.color, c.lighting.materials[f]);
            if (const char* missing = Missing(cap); on && missing)
                c.Notice(missing);
            return;
        }
        bool* gles = c.gles.Capability(cap);
        if (gles == nullptr)
            return c.Error(GL_INVALID_ENUM);
        *gles = on;
        if (c.ReachGles())
            on ? glEnable(cap) : glDisable(cap);
    });
}

} // namespace

void lglEnable(GLenum cap) {
    Switch(cap, true);
}
void lglDisable(GLenum cap) {
    Switch(cap, false);
}

GLboolean lglIsEnabled(GLenum cap) {
    return Now(GLboolean{GL_FALSE}, [=](Context& c) -> GLboolean {
        if (bool* flag = LayerFlag(c, cap))
            return *flag ? GL_TRUE : GL_FALSE;
        if (const bool* gles = c.gles.Capability(cap))
            return *gles ? GL_TRUE : GL_FALSE;
        c.Error(GL_INVALID_ENUM);
        return GL_FALSE;
    });
}
