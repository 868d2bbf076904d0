// The GLU calls: the camera and projection helpers, which multiply the current matrix through
// the layer's own GL calls (so they compile into display lists like those), and the mipmaps
// (Textures.h makes the smaller levels when they are first drawn with).
#include <cmath>
#include <memory>
#include <string>

#include "../include/gl11/GluApi.h"
#include "Context.h"
#include "Pixels.h"
#include "TextureImages.h"

using namespace gl11;

// Builds camera and projection matrices and multiplies them onto the current matrix through the
// layer's own calls, so the caller chooses the matrix mode beforehand. The mipmap call instead
// checks its arguments at once, unpacks the image into memory of its own and hands the texture
// change to Do. Its failures come back as GLU codes in the return value. The two string calls look
// up fixed texts and touch no context.
void lgluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
    const Vec3 forward =
        Normalized({static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY),
                    static_cast<float>(centerZ - eyeZ)});
    const Vec3 up{static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    auto cross = [](const Vec3& a, const Vec3& b) {
        return Vec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                    a[0] * b[1] - a[1] * b[0]};
    };
    const Vec3 side = Normalized(cross(forward, up));
    const Vec3 upright = cross(side, forward);
    const GLfloat m[16] = {
        side[0], upright[0], -forward[0], 0, side[1], upright[1], -forward[1], 0,
        side[2], upright[2], -forward[2], 0, 0,       0,          0,           1};
    lglMultMatrixf(m);
    lglTranslated(-eyeX, -eyeY, -eyeZ);
}

// The matrix is column by column, and its -1 puts -z into w for the perspective division. With
// fovy 90, aspect 2, zNear 1 and zFar 3 the cotangent is 1, the x scale 0.5 and the depth terms -2
// and -3. A point at z = -1 then gets depth -1 / 1 = -1, and one at z = -3 gets 3 / 3 = 1.
void lgluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    const double radians = fovy / 2 * M_PI / 180;
    const double sine = std::sin(radians), depth = zFar - zNear;
    // Each of these would be divided by below; the current matrix is left as it was.
    if (depth == 0 || sine == 0 || aspect == 0)
        return;
    const double cotangent = std::cos(radians) / sine;
    const GLdouble m[16] = {cotangent / aspect,
                            0,
                            0,
                            0,
                            0,
                            cotangent,
                            0,
                            0,
                            0,
                            0,
                            -(zFar + zNear) / depth,
                            -1,
                            0,
                            0,
                            -2 * zNear * zFar / depth,
                            0};
    lglMultMatrixd(m);
}

// The depth range -1 .. 1 keeps vertices given without a z, which lie at 0, inside the volume.
void lgluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) {
    lglOrtho(left, right, bottom, top, -1, 1);
}

GLint lgluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                         GLenum format, GLenum type, const void* data) {
    Context* c = Current();
    if (c == nullptr)
        return GLU_INVALID_OPERATION;
    if (width < 1 || height < 1)
        return GLU_INVALID_VALUE;
    // The helpers answer 0 for a format, type or internal format they do not know.
    if (target != GL_TEXTURE_2D || Components(format) == 0 || ComponentBytes(type) == 0 ||
        BaseFormat(internalFormat) == 0)
        return GLU_INVALID_ENUM;
    if (CheckImage(*c, target, 0, internalFormat, width, height, 0, format, type) != GL_NO_ERROR) {
        c->Notice("gluBuild2DMipmaps: images larger than " + std::to_string(c->maxTextureSize) +
                  " pixels a side are not scaled down; GL refuses them");
        return GLU_INVALID_VALUE;
    }
    // The pixels are unpacked before Do, so the caller's data and the unpack settings are those of
    // this moment, even if the lambda runs later from a display list. The shared pointer lets
    // copies of the lambda use one image.
    auto image = std::make_shared<TextureObject::Pixels>(
        UnpackRgba(c->unpack, width, height, format, type, data, BaseFormat(internalFormat)));
    Do([=](Context& c) {
        // DrawQueued comes before the texture changes, so that what is already queued is drawn
        // with the earlier image.
        c.DrawQueued();
        c.textures.DefineMipmaps(internalFormat, width, height, image);
    });
    return 0;
}

// Names other than these two give null and record no GL error.
const GLubyte* lgluGetString(GLenum name) {
    if (name == GLU_VERSION)
        return reinterpret_cast<const GLubyte*>("1.3 Lumora gl11");
    if (name == GLU_EXTENSIONS)
        return reinterpret_cast<const GLubyte*>("");
    return nullptr;
}

// GL and GLU codes for the same fault share a text. An unlisted code gives null, so callers must
// test before printing. The texts are literals and must not be freed.
const GLubyte* lgluErrorString(GLenum error) {
    const char* text = nullptr;
    switch (error) {
    case GL_NO_ERROR:
        text = "no error";
        break;
    case GL_INVALID_ENUM:
    case GLU_INVALID_ENUM:
        text = "invalid enumerant";
        break;
    case GL_INVALID_VALUE:
    case GLU_INVALID_VALUE:
        text = "invalid value";
        break;
    case GL_INVALID_OPERATION:
        text = "invalid operation";
        break;
    case GL_STACK_OVERFLOW:
        text = "stack overflow";
        break;
    case GL_STACK_UNDERFLOW:
        text = "stack underflow";
        break;
    case GL_OUT_OF_MEMORY:
    case GLU_OUT_OF_MEMORY:
        text = "out of memory";
        break;
    default:
        break;
    }
    return reinterpret_cast<const GLubyte*>(text);
}
