// glBegin, glEnd and the calls between them: the current normal, colour and texture
// coordinate, and the vertices, each lit as it is given.
#include "Assembly.h"
#include "Context.h"
#include "Vertices.h"

using namespace gl11;

namespace {

// More vertices than this in one glBegin .. glEnd are refused with GL_OUT_OF_MEMORY.
constexpr size_t kMaxVertices = size_t{1} << 24;

// All the glVertex forms end here with z = 0 and w = 1 filled in where they are not given. The
// vertex is processed with the state of this moment, so its normal, colour and texture coordinate
// must be set before it; later changes reach only the vertices after it.
void Vertex(float x, float y, float z, float w) {
    Do(
        [=](Context& c) {
            // A vertex outside glBegin .. glEnd is dropped without an error.
            if (!c.insideBeginEnd)
                return;
            // The vertices already held are kept, and glEnd still draws them.
            if (c.vertices.size() >= kMaxVertices) {
                c.Notice("more than 16777216 vertices between glBegin and glEnd: the rest "
                         "are not drawn");
                c.Error(GL_OUT_OF_MEMORY);
                return;
            }
            c.vertices.push_back(ProcessVertex(c, {x, y, z, w}));
        },
        kAnywhere);
}

// Stored as given, with no scaling to unit length here.
void Normal(float x, float y, float z) {
    Do([=](Context& c) { c.normal = {x, y, z}; }, kAnywhere);
}

void Color(float r, float g, float b, float a) {
    Do(
        [=](Context& c) {
            // The colour is stored even while tracking is on, because lglColorMaterial applies
            // this stored value when the tracked face or mode changes.
            c.color = {r, g, b, a};
            // With GL_COLOR_MATERIAL on, the colour also goes into the material of each tracked
            // face. As this happens between vertices too, one primitive can have a different
            // material at each vertex.
            if (c.lighting.colorMaterial)
                for (int face = 0; face < 2; ++face)
                    if (TracksFace(c.lighting, face))
                        TrackColor(c.lighting, c.color, c.lighting.materials[face]);
        },
        kAnywhere);
}

// Maps 0 .. 255 onto 0 .. 1: 51 becomes 0.2 and 255 exactly 1.
float Unit(GLubyte v) {
    return static_cast<float>(v) / 255.0f;
}

void TexCoord(float s, float t, float r, float q) {
    Do([=](Context& c) { c.texCoord = {s, t, r, q}; }, kAnywhere);
}

float F(double v) {
    return static_cast<float>(v);
}
// Floats hold whole numbers exactly only up to 16777216, so larger coordinates may be rounded.
float F(GLint v) {
    return static_cast<float>(v);
}

} // namespace

void lglBegin(GLenum mode) {
    Do([=](Context& c) {
        // The primitive modes run from GL_POINTS, 0, to GL_POLYGON, 9, and GLenum is unsigned, so
        // one comparison finds every bad mode. After a refusal insideBeginEnd is not set, so the
        // vertices that follow are dropped and glEnd raises its own error.
        if (mode > GL_POLYGON) {
            c.Error(GL_INVALID_ENUM);
            return;
        }
        c.insideBeginEnd = true;
        c.primitive = mode;
        c.vertices.clear();
    });
}

// Turns the gathered vertices into triangles, lines and points and draws them in that order. It
// runs with kAnywhere because it is itself called inside the pair it closes.
void lglEnd() {
    Do(
        [](Context& c) {
            if (!c.insideBeginEnd) {
                c.Error(GL_INVALID_OPERATION);
                return;
            }
            // Cleared before the check for a live context, so a primitive ended while the context
            // is lost still closes properly and the next glBegin starts afresh.
            c.insideBeginEnd = false;
            if (!c.Live()) {
                c.vertices.clear();
                return;
            }
            // The assembled lists belong to the context and are used again by the next glEnd, so
            // nothing should hold on to them.
            Assembled& a = c.assembled;
            Assemble(c, c.primitive, c.vertices, a);
            c.vertices.clear();
            // Taken once, so all three draws of this primitive use the same state.
            const DrawState s = c.CurrentDrawState();
            c.Draw(GL_TRIANGLES, a.triangles, s);
            c.Draw(GL_LINES, a.lines, s);
            if (!a.points.empty()) {
                // The viewport comes from the layer's own copy, which saves asking GLES for it.
                SnapPoints(a.points, c.pointSize, c.gles.viewport);
                c.Draw(GL_POINTS, a.points, s);
            }
        },
        kAnywhere);
}

void lglVertex2f(GLfloat x, GLfloat y) {
    Vertex(x, y, 0, 1);
}
// The array forms read their values before Do is called, so the caller may change or free the
// array afterwards.
void lglVertex2fv(const GLfloat* v) {
    Vertex(v[0], v[1], 0, 1);
}
void lglVertex2d(GLdouble x, GLdouble y) {
    Vertex(F(x), F(y), 0, 1);
}
void lglVertex2dv(const GLdouble* v) {
    Vertex(F(v[0]), F(v[1]), 0, 1);
}
void lglVertex2i(GLint x, GLint y) {
    Vertex(F(x), F(y), 0, 1);
}
void lglVertex2iv(const GLint* v) {
    Vertex(F(v[0]), F(v[1]), 0, 1);
}
void lglVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    Vertex(x, y, z, 1);
}
void lglVertex3fv(const GLfloat* v) {
    Vertex(v[0], v[1], v[2], 1);
}
void lglVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    Vertex(F(x), F(y), F(z), 1);
}
void lglVertex3dv(const GLdouble* v) {
    Vertex(F(v[0]), F(v[1]), F(v[2]), 1);
}
void lglVertex3i(GLint x, GLint y, GLint z) {
    Vertex(F(x), F(y), F(z), 1);
}
void lglVertex3iv(const GLint* v) {
    Vertex(F(v[0]), F(v[1]), F(v[2]), 1);
}
void lglVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    Vertex(x, y, z, w);
}
void lglVertex4fv(const GLfloat* v) {
    Vertex(v[0], v[1], v[2], v[3]);
}
void lglVertex4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w) {
    Vertex(F(x), F(y), F(z), F(w));
}
void lglVertex4dv(const GLdouble* v) {
    Vertex(F(v[0]), F(v[1]), F(v[2]), F(v[3]));
}

void lglNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    Normal(x, y, z);
}
void lglNormal3fv(const GLfloat* v) {
    Normal(v[0], v[1], v[2]);
}
void lglNormal3d(GLdouble x, GLdouble y, GLdouble z) {
    Normal(F(x), F(y), F(z));
}
void lglNormal3dv(const GLdouble* v) {
    Normal(F(v[0]), F(v[1]), F(v[2]));
}
void lglNormal3i(GLint x, GLint y, GLint z) {
    // Integer normals map the type's range onto -1 .. 1.
    constexpr float scale = 2.0f / 4294967295.0f;
    // 2147483647 gives 1 and -2147483648 gives -1, while 0 gives about 2.3e-10. Small integers
    // therefore all land next to 0: a normal along z needs 2147483647 there, not 1.
    auto unit = [](GLint v) { return (static_cast<float>(v) * 2 + 1) * (scale / 2); };
    Normal(unit(x), unit(y), unit(z));
}

// The three-value forms all set alpha to 1, replacing whatever alpha was current.
void lglColor3f(GLfloat r, GLfloat g, GLfloat b) {
    Color(r, g, b, 1);
}
void lglColor3fv(const GLfloat* v) {
    Color(v[0], v[1], v[2], 1);
}
void lglColor3d(GLdouble r, GLdouble g, GLdouble b) {
    Color(F(r), F(g), F(b), 1);
}
void lglColor3dv(const GLdouble* v) {
    Color(F(v[0]), F(v[1]), F(v[2]), 1);
}
void lglColor3ub(GLubyte r, GLubyte g, GLubyte b) {
    Color(Unit(r), Unit(g), Unit(b), 1);
}
void lglColor3ubv(const GLubyte* v) {
    Color(Unit(v[0]), Unit(v[1]), Unit(v[2]), 1);
}
void lglColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    Color(r, g, b, a);
}
void lglColor4fv(const GLfloat* v) {
    Color(v[0], v[1], v[2], v[3]);
}
void lglColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a) {
    Color(F(r), F(g), F(b), F(a));
}
void lglColor4dv(const GLdouble* v) {
    Color(F(v[0]), F(v[1]), F(v[2]), F(v[3]));
}
void lglColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    Color(Unit(r), Unit(g), Unit(b), Unit(a));
}
void lglColor4ubv(const GLubyte* v) {
    Color(Unit(v[0]), Unit(v[1]), Unit(v[2]), Unit(v[3]));
}

// Coordinates left out are 0 for t and r and 1 for q, so a division by q changes nothing.
void lglTexCoord1f(GLfloat s) {
    TexCoord(s, 0, 0, 1);
}
void lglTexCoord2f(GLfloat s, GLfloat t) {
    TexCoord(s, t, 0, 1);
}
void lglTexCoord2fv(const GLfloat* v) {
    TexCoord(v[0], v[1], 0, 1);
}
void lglTexCoord2d(GLdouble s, GLdouble t) {
    TexCoord(F(s), F(t), 0, 1);
}
void lglTexCoord2dv(const GLdouble* v) {
    TexCoord(F(v[0]), F(v[1]), 0, 1);
}
void lglTexCoord2i(GLint s, GLint t) {
    TexCoord(F(s), F(t), 0, 1);
}
void lglTexCoord3f(GLfloat s, GLfloat t, GLfloat r) {
    TexCoord(s, t, r, 1);
}
void lglTexCoord4f(GLfloat s, GLfloat t, GLfloat r, GLfloat q) {
    TexCoord(s, t, r, q);
}
void lglTexCoord4fv(const GLfloat* v) {
    TexCoord(v[0], v[1], v[2], v[3]);
}
