// glGetError, glGetString and glGet: the state the layer keeps is answered from it, converted
// to the type asked for as OpenGL converts; the rest is asked of GLES, and left unwritten while
// the context is lost.
#include <cmath>
#include <vector>

#include "Context.h"

using namespace gl11;

namespace {

// How a value converts: integers and enums as they are, floats rounded, colours (and other
// normalised values) scaled onto the integer range, booleans as 0 and 1.
enum class Kind { Integer, Float, Color, Boolean };

// One answer on its way from the state to the caller: every element converts by the same kind.
// Doubles hold the 32-bit integers, enums and floats of the state exactly, so one store serves all
// four getters.
struct Values {
    Kind kind = Kind::Integer;
    std::vector<double> v;
};

// Replaces whatever was there, leaving exactly one value.
void Put(Values& out, Kind kind, double v) {
    out.kind = kind;
    out.v = {v};
}

// The element type may be bool, an integer or a float, each widened to double. The n given here is
// also how many elements Get later writes to the caller's array, so it must match what OpenGL
// returns for the name.
template <class T> void Put(Values& out, Kind kind, const T* v, int n) {
    out.kind = kind;
    out.v.assign(v, v + n);
}

// The state GLES draws with, from the layer's copy of it.
bool GlesValues(const GlesState& g, GLenum pname, Values& out) {
    // An unknown name leaves out untouched, so LayerValues can go on looking with the same object.
    switch (pname) {
    case GL_VIEWPORT:
        Put(out, Kind::Integer, g.viewport, 4);
        return true;
    case GL_SCISSOR_BOX:
        Put(out, Kind::Integer, g.scissor, 4);
        return true;
    case GL_POLYGON_OFFSET_FACTOR:
        Put(out, Kind::Float, g.offsetFactor);
        return true;
    case GL_POLYGON_OFFSET_UNITS:
        Put(out, Kind::Float, g.offsetUnits);
        return true;
    case GL_CULL_FACE_MODE:
        Put(out, Kind::Integer, g.cullMode);
        return true;
    case GL_FRONT_FACE:
        Put(out, Kind::Integer, g.frontFace);
        return true;
    case GL_DEPTH_FUNC:
        Put(out, Kind::Integer, g.depthFunc);
        return true;
    case GL_DEPTH_WRITEMASK:
        Put(out, Kind::Boolean, g.depthMask);
        return true;
    case GL_DEPTH_RANGE:
        // Depths count as normalised values, so an integer query scales them: the range 0 to 1
        // reads as 0 and 2147483647.
        Put(out, Kind::Color, g.depthRange, 2);
        return true;
    case GL_BLEND_SRC:
        Put(out, Kind::Integer, g.blendSrc);
        return true;
    case GL_BLEND_DST:
        Put(out, Kind::Integer, g.blendDst);
        return true;
    case GL_COLOR_WRITEMASK:
        // Four separate flags, red to alpha, each read as 0 or 1.
        Put(out, Kind::Boolean, g.colorMask, 4);
        return true;
    case GL_COLOR_CLEAR_VALUE:
        Put(out, Kind::Color, g.clearColor, 4);
        return true;
    case GL_DEPTH_CLEAR_VALUE:
        Put(out, Kind::Color, g.clearDepth);
        return true;
    default:
        return false;
    }
}

// The layer's own state, or false for what GLES answers.
bool LayerValues(Context& c, GLenum pname, Values& out) {
    // Tried in order: switches that can be enabled, then the copy of the GLES state, then the
    // layer's own values. A false result from all three makes Get ask GLES.
    if (pname == GL_LIGHTING || (pname >= GL_LIGHT0 && pname < GL_LIGHT0 + kLights) ||
        pname == GL_COLOR_MATERIAL || pname == GL_NORMALIZE || pname == GL_RESCALE_NORMAL ||
        pname == GL_FOG || pname == GL_TEXTURE_2D || pname == GL_ALPHA_TEST ||
        pname == GL_POINT_SMOOTH || pname == GL_LINE_SMOOTH || pname == GL_POLYGON_SMOOTH ||
        pname == GL_POLYGON_OFFSET_LINE || pname == GL_POLYGON_OFFSET_POINT ||
        c.gles.Capability(pname) != nullptr) {
        // Asking lglIsEnabled keeps glGet and glIsEnabled from giving different answers for the
        // same switch.
        Put(out, Kind::Boolean, lglIsEnabled(pname));
        return true;
    }
    if (GlesValues(c.gles, pname, out))
        return true;
    auto stack = [&](GLenum mode) -> MatrixStack& { return c.Stack(mode); };
    switch (pname) {
    case GL_MATRIX_MODE:
        Put(out, Kind::Integer, c.matrixMode);
        return true;
    case GL_MODELVIEW_MATRIX:
        // Handed out in storage order, column by column, so the program can pass the result back
        // to glLoadMatrixf unchanged.
        Put(out, Kind::Float, c.modelview.top.data(), 16);
        return true;
    case GL_PROJECTION_MATRIX:
        Put(out, Kind::Float, c.projection.top.data(), 16);
        return true;
    case GL_TEXTURE_MATRIX:
        Put(out, Kind::Float, c.texture.top.data(), 16);
        return true;
    case GL_MODELVIEW_STACK_DEPTH:
    case GL_PROJECTION_STACK_DEPTH:
    case GL_TEXTURE_STACK_DEPTH: {
        const GLenum mode = pname == GL_MODELVIEW_STACK_DEPTH    ? GL_MODELVIEW
                            : pname == GL_PROJECTION_STACK_DEPTH ? GL_PROJECTION
                                                                 : GL_TEXTURE;
        // The top matrix is kept apart from those below it, hence the 1: a stack with nothing
        // pushed has depth 1.
        Put(out, Kind::Integer, static_cast<double>(stack(mode).below.size() + 1));
        return true;
    }
    case GL_MAX_MODELVIEW_STACK_DEPTH:
        Put(out, Kind::Integer, static_cast<double>(c.modelview.max));
        return true;
    case GL_MAX_PROJECTION_STACK_DEPTH:
        Put(out, Kind::Integer, static_cast<double>(c.projection.max));
        return true;
    case GL_MAX_TEXTURE_STACK_DEPTH:
        Put(out, Kind::Integer, static_cast<double>(c.texture.max));
        return true;
    case GL_CURRENT_COLOR:
        // Marked as a colour, so glGetIntegerv scales it to the full integer range, where a plain
        // float would round to 0 or 1.
        Put(out, Kind::Color, c.color.data(), 4);
        return true;
    case GL_CURRENT_NORMAL:
        // Normals scale like colours in integer queries; texture coordinates, just below, are
        // rounded instead.
        Put(out, Kind::Color, c.normal.data(), 3);
        return true;
    case GL_CURRENT_TEXTURE_COORDS:
        Put(out, Kind::Float, c.texCoord.data(), 4);
        return true;
    case GL_MAX_LIGHTS:
        Put(out, Kind::Integer, kLights);
        return true;
    case GL_LIGHT_MODEL_AMBIENT:
        Put(out, Kind::Color, c.lighting.modelAmbient.data(), 4);
        return true;
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
        Put(out, Kind::Boolean, c.lighting.localViewer);
        return true;
    case GL_LIGHT_MODEL_TWO_SIDE:
        Put(out, Kind::Boolean, c.lighting.twoSide);
        return true;
    case GL_LIGHT_MODEL_COLOR_CONTROL:
        Put(out, Kind::Integer,
            c.lighting.separateSpecular ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
        return true;
    case GL_COLOR_MATERIAL_FACE:
        Put(out, Kind::Integer, c.lighting.colorMaterialFace);
        return true;
    case GL_COLOR_MATERIAL_PARAMETER:
        Put(out, Kind::Integer, c.lighting.colorMaterialMode);
        return true;
    case GL_SHADE_MODEL:
        Put(out, Kind::Integer, c.shadeModel);
        return true;
    case GL_FOG_MODE:
        Put(out, Kind::Integer, c.fog.mode);
        return true;
    case GL_FOG_DENSITY:
        Put(out, Kind::Float, c.fog.density);
        return true;
    case GL_FOG_START:
        Put(out, Kind::Float, c.fog.start);
        return true;
    case GL_FOG_END:
        Put(out, Kind::Float, c.fog.end);
        return true;
    case GL_FOG_COLOR:
        Put(out, Kind::Color, c.fog.color.data(), 4);
        return true;
    case GL_POLYGON_MODE: {
        // Both faces are reported, even when their modes are equal, so the caller needs room for
        // two. The enums are small enough for a float to hold exactly.
        const float modes[2] = {static_cast<float>(c.polygonMode[0]),
                                static_cast<float>(c.polygonMode[1])};
        Put(out, Kind::Integer, modes, 2);
        return true;
    }
    case GL_POINT_SIZE:
        Put(out, Kind::Float, c.pointSize);
        return true;
    case GL_LINE_WIDTH:
        Put(out, Kind::Float, c.lineWidth);
        return true;
    case GL_ALPHA_TEST_FUNC:
        Put(out, Kind::Integer, c.alphaFunc);
        return true;
    case GL_ALPHA_TEST_REF:
        // The reference value is normalised like a colour, so an integer query scales it instead
        // of rounding it.
        Put(out, Kind::Color, c.alphaRef);
        return true;
    case GL_PERSPECTIVE_CORRECTION_HINT:
    case GL_POINT_SMOOTH_HINT:
    case GL_LINE_SMOOTH_HINT:
    case GL_POLYGON_SMOOTH_HINT:
    case GL_FOG_HINT: {
        // The position in this array is the index into c.hints, so the order here must stay that
        // of the stored hints. A new hint needs a case label, an entry here, and a larger array
        // and loop bound.
        const GLenum targets[5] = {GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT,
                                   GL_LINE_SMOOTH_HINT, GL_POLYGON_SMOOTH_HINT, GL_FOG_HINT};
        for (int i = 0; i < 5; ++i)
            if (targets[i] == pname)
                Put(out, Kind::Integer, c.hints[i]);
        return true;
    }
    case GL_READ_BUFFER:
        Put(out, Kind::Integer, c.readBuffer);
        return true;
    case GL_DRAW_BUFFER:
        // A fixed answer, whatever the program has chosen, as the next one is for double
        // buffering.
        Put(out, Kind::Integer, GL_BACK);
        return true;
    case GL_DOUBLEBUFFER:
        Put(out, Kind::Boolean, 1);
        return true;
    case GL_PACK_ALIGNMENT:
    case GL_UNPACK_ALIGNMENT:
        // The two names share one path, and pname picks the store: packing for reads from the
        // framebuffer, unpacking for images given to textures. The row length and skips below work
        // the same way.
        Put(out, Kind::Integer, (pname == GL_PACK_ALIGNMENT ? c.pack : c.unpack).alignment);
        return true;
    case GL_PACK_ROW_LENGTH:
    case GL_UNPACK_ROW_LENGTH:
        Put(out, Kind::Integer, (pname == GL_PACK_ROW_LENGTH ? c.pack : c.unpack).rowLength);
        return true;
    case GL_PACK_SKIP_ROWS:
    case GL_UNPACK_SKIP_ROWS:
        Put(out, Kind::Integer, (pname == GL_PACK_SKIP_ROWS ? c.pack : c.unpack).skipRows);
        return true;
    case GL_PACK_SKIP_PIXELS:
    case GL_UNPACK_SKIP_PIXELS:
        Put(out, Kind::Integer, (pname == GL_PACK_SKIP_PIXELS ? c.pack : c.unpack).skipPixels);
        return true;
    case GL_TEXTURE_BINDING_2D:
        Put(out, Kind::Integer, c.textures.BoundName());
        return true;
    case GL_LIST_INDEX:
        Put(out, Kind::Integer, c.lists.CompilingName());
        return true;
    case GL_LIST_MODE:
        // Outside a list being compiled the mode is reported as 0, so a stale one never shows.
        Put(out, Kind::Integer, c.lists.Compiling() ? c.lists.Mode() : 0);
        return true;
    case GL_MAX_LIST_NESTING:
        Put(out, Kind::Integer, DisplayLists::kMaxNesting);
        return true;
    default:
        return false;
    }
}

// Colours map -1 to -2147483648, 0 to 0 and 1 to 2147483647: for 1, (4294967295 - 1) / 2 + 0.5 is
// 2147483647.5, which floor brings down. This needs double precision, as a float cannot hold
// 4294967295. Other kinds round to the nearest, halves away from zero: 2.5 gives 3.
GLint ToInteger(Kind kind, double v) {
    if (kind == Kind::Color)
        return static_cast<GLint>(std::floor(((4294967295.0 * v) - 1) / 2 + 0.5));
    return static_cast<GLint>(std::lround(v));
}

// The shared body of the four getters. T is the caller's type, convert turns one stored value into
// it, and gles fetches the answer straight into params when the layer has none.
template <class T, class Convert, class Gles>
void Get(GLenum pname, T* params, Convert convert, Gles gles) {
    Now([=](Context& c) {
        Values values;
        if (!LayerValues(c, pname, values)) {
            // The context is checked only on this path, so the layer's own state can still be
            // queried while the context is lost.
            if (c.Live())
                gles(pname, params);
            return;
        }
        // Writes as many elements as the value has; params must have room for them.
        for (size_t i = 0; i < values.v.size(); ++i)
            params[i] = convert(values.kind, values.v[i]);
    });
}

} // namespace

GLenum lglGetError() {
    return Now(GLenum{GL_NO_ERROR}, [](Context& c) -> GLenum {
        // A queued draw's upload can fail in GLES: it is made before GLES is asked.
        c.DrawQueued();
        // The layer's own error goes first. When there is one, the GLES error is not taken and
        // waits for a later call. A lost context is not asked, so only the layer's errors are
        // reported then.
        const GLenum own = c.TakeError();
        return own != GL_NO_ERROR || !c.Live() ? own : c.glesErrors.Take();
    });
}

const GLubyte* lglGetString(GLenum name) {
    return Now(static_cast<const GLubyte*>(nullptr), [=](Context& c) -> const GLubyte* {
        // The order of the names is the index into c.strings, so the two must change together. The
        // returned pointer leads into that string and holds only while the string is neither
        // changed nor destroyed.
        const GLenum names[4] = {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS};
        for (int i = 0; i < 4; ++i)
            if (names[i] == name)
                return reinterpret_cast<const GLubyte*>(c.strings[i].c_str());
        // An unknown name records the error and gives null, so callers must check before reading
        // the text.
        c.Error(GL_INVALID_ENUM);
        return nullptr;
    });
}

void lglGetBooleanv(GLenum pname, GLboolean* params) {
    // Any value but zero is true, whatever its kind: a fog density of 0.25 reads as GL_TRUE.
    Get(
        pname, params, [](Kind, double v) -> GLboolean { return v != 0 ? GL_TRUE : GL_FALSE; },
        [](GLenum p, GLboolean* out) { glGetBooleanv(p, out); });
}

void lglGetIntegerv(GLenum pname, GLint* params) {
    // The one getter whose conversion looks at the kind; the others treat a colour and a plain
    // float alike.
    Get(pname, params, ToInteger, [](GLenum p, GLint* out) { glGetIntegerv(p, out); });
}

void lglGetFloatv(GLenum pname, GLfloat* params) {
    // Values that began as floats come back exactly, since they were only widened to double in
    // between.
    Get(
        pname, params, [](Kind, double v) { return static_cast<GLfloat>(v); },
        [](GLenum p, GLfloat* out) { glGetFloatv(p, out); });
}

void lglGetDoublev(GLenum pname, GLdouble* params) {
    Get(
        pname, params, [](Kind, double v) { return v; },
        [](GLenum p, GLdouble* out) {
            // GLES has no doubles: its floats are widened, as many as the longest answer.
            GLfloat f[16];
            // NaN marks the slots GLES does not write, which shows how long its answer is. A
            // two-value answer fills f[0] and f[1], and the copy stops at f[2], so the caller's
            // array is not overrun. If GLES rejects the name, every slot stays NaN and nothing is
            // copied.
            for (GLfloat& x : f)
                x = NAN;
            glGetFloatv(p, f);
            for (int i = 0; i < 16 && !std::isnan(f[i]); ++i)
                out[i] = f[i];
        });
}
