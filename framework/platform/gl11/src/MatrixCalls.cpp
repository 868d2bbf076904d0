// The matrix stacks: modelview, projection and texture, and the calls that change them.
#include "Context.h"

using namespace gl11;

namespace {

void Replace(const Mat4& m) {
    Do([=](Context& c) {
        // The stack is looked up when the command runs, so a recorded matrix goes to whichever
        // mode is current at replay. MatricesChanged follows each change of a top matrix in these
        // calls.
        c.CurrentStack().top = m;
        c.MatricesChanged();
    });
}

void Multiply(const Mat4& m) {
    Do([=](Context& c) {
        MatrixStack& s = c.CurrentStack();
        // The qualifier is needed because the function of the same name here hides the one in
        // gl11. The new matrix goes on the right and so acts first on a vertex: after a
        // translation by 5 and then a scale by 2, x = 1 becomes 2 and then 7.
        s.top = gl11::Multiply(s.top, m);
        c.MatricesChanged();
    });
}

Mat4 FromDoubles(const GLdouble* m) {
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r[i] = static_cast<float>(m[i]);
    return r;
}

Mat4 FromFloats(const GLfloat* m) {
    Mat4 r;
    for (int i = 0; i < 16; ++i)
        r[i] = m[i];
    return r;
}

// glFrustum and glOrtho refuse a volume of no depth or no width, and glFrustum one that
// starts at or behind the eye.
bool ValidVolume(double l, double r, double b, double t, double n, double f, bool frustum) {
    if (l == r || b == t || n == f)
        return false;
    // An orthographic volume may start behind the eye, so negative or zero depths are refused for
    // a frustum only.
    return !frustum || (n > 0 && f > 0);
}

void Volume(double l, double r, double b, double t, double n, double f, bool frustum) {
    Do([=](Context& c) {
        // Checked before the matrix is built, since equal bounds would divide by zero in Frustum
        // and Ortho. A refused call leaves the stack unchanged.
        if (!ValidVolume(l, r, b, t, n, f, frustum)) {
            c.Error(GL_INVALID_VALUE);
            return;
        }
        MatrixStack& s = c.CurrentStack();
        s.top =
            gl11::Multiply(s.top, frustum ? Frustum(l, r, b, t, n, f) : Ortho(l, r, b, t, n, f));
        c.MatricesChanged();
    });
}

float F(double v) {
    return static_cast<float>(v);
}

} // namespace

void lglMatrixMode(GLenum mode) {
    Do([=](Context& c) {
        if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) {
            c.Error(GL_INVALID_ENUM);
            return;
        }
        c.matrixMode = mode;
    });
}

void lglLoadIdentity() {
    Replace(Identity());
}
void lglLoadMatrixf(const GLfloat* m) {
    Replace(FromFloats(m));
}
void lglLoadMatrixd(const GLdouble* m) {
    // The sixteen values are copied before the command is made, so the caller may reuse the array
    // as soon as the call returns.
    Replace(FromDoubles(m));
}
void lglMultMatrixf(const GLfloat* m) {
    Multiply(FromFloats(m));
}
void lglMultMatrixd(const GLdouble* m) {
    Multiply(FromDoubles(m));
}
void lglRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    Multiply(Rotation(angle, x, y, z));
}
void lglRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    Multiply(Rotation(F(angle), F(x), F(y), F(z)));
}
void lglTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    Multiply(Translation(x, y, z));
}
void lglTranslated(GLdouble x, GLdouble y, GLdouble z) {
    Multiply(Translation(F(x), F(y), F(z)));
}
void lglScalef(GLfloat x, GLfloat y, GLfloat z) {
    Multiply(Scaling(x, y, z));
}
void lglScaled(GLdouble x, GLdouble y, GLdouble z) {
    Multiply(Scaling(F(x), F(y), F(z)));
}

void lglFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
                GLdouble zFar) {
    Volume(left, right, bottom, top, zNear, zFar, true);
}

void lglOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
              GLdouble zFar) {
    Volume(left, right, bottom, top, zNear, zFar, false);
}

void lglPushMatrix() {
    Do([](Context& c) {
        MatrixStack& s = c.CurrentStack();
        // The top is held apart from below, so it counts as one more entry. With a max of 2 the
        // first push succeeds and the second is refused, because 1 + 1 >= 2.
        if (s.below.size() + 1 >= s.max) {
            c.Error(GL_STACK_OVERFLOW);
            return;
        }
        // The top keeps its value after a push, so nothing derived from it is out of date and
        // MatricesChanged is not called.
        s.below.push_back(s.top);
    });
}

void lglPopMatrix() {
    Do([](Context& c) {
        MatrixStack& s = c.CurrentStack();
        if (s.below.empty()) {
            c.Error(GL_STACK_UNDERFLOW);
            return;
        }
        // The saved matrix is copied out before pop_back destroys it.
        s.top = s.below.back();
        s.below.pop_back();
        c.MatricesChanged();
    });
}
