// Texture objects, their images and parameters, and the texture environment.
#include <cmath>
#include <memory>

#include "Context.h"
#include "Pixels.h"
#include "TextureImages.h"

using namespace gl11;

namespace gl11 {

// These calls manage texture objects, their pixels and the texture environment. Image calls
// convert the program's pixels to a shared block at once and leave the change of the texture to a
// lambda given to Do, while the scalar and vector forms of the parameter and environment calls
// meet in SetParameter and SetEnvironment. Queued draws refer to textures by name, so
// c.DrawQueued() has to run before a texture's image or parameters change or it is deleted.
// Binding and environment changes need no such step, as each queued draw carries its own texture
// name and environment.
GLenum CheckImage(Context& c, GLenum target, GLint level, GLint internalFormat, GLsizei width,
                  GLsizei height, GLint border, GLenum format, GLenum type) {
    if (target != GL_TEXTURE_2D || Components(format) == 0)
        return GL_INVALID_ENUM;
    // Tested apart from the format so that a notice can tell the program which pixel types are
    // read.
    if (ComponentBytes(type) == 0) {
        c.Notice("textures are read from GL_UNSIGNED_BYTE and GL_FLOAT pixels only");
        return GL_INVALID_ENUM;
    }
    if (BaseFormat(internalFormat) == 0)
        return GL_INVALID_VALUE;
    // A border of 1 is legal in OpenGL and gets a notice of its own; other nonzero borders are
    // refused with the sizes below.
    if (border == 1) {
        c.Notice("glTexImage2D: GLES has no texture borders, so no image with one is taken");
        return GL_INVALID_VALUE;
    }
    // Finds the level at which the largest texture has shrunk to one texel: for 4096, 4096 >> 12
    // is 1 and 4096 >> 13 is 0, so maxLevel ends at 12.
    int maxLevel = 0;
    while ((c.maxTextureSize >> (maxLevel + 1)) > 0)
        ++maxLevel;
    // The level is tested before it is used as a shift count, and the order of the terms ensures
    // that. Each level halves the limit: with 4096, level 2 takes at most 1024. A size of zero
    // passes.
    if (border != 0 || level < 0 || level > maxLevel || width < 0 || height < 0 ||
        width > (c.maxTextureSize >> level) || height > (c.maxTextureSize >> level))
        return GL_INVALID_VALUE;
    return GL_NO_ERROR;
}

void DefineImage(GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                 std::shared_ptr<TextureObject::Pixels> rgba) {
    // The lambda holds its own reference to the pixels, so they live as long as it does, and
    // copying it does not copy them.
    Do([=](Context& c) {
        // Queued draws that use this texture must sample its old image, so they go to GLES before
        // it is replaced.
        c.DrawQueued();
        c.textures.Define(level, internalFormat, width, height, rgba);
    });
}

} // namespace gl11

namespace {

void SetParameter(GLenum target, GLenum pname, float value) {
    Do([=](Context& c) {
        if (target != GL_TEXTURE_2D)
            return c.Error(GL_INVALID_ENUM);
        TextureObject& t = c.textures.Bound();
        // The enums reach this function as floats. They are far below 2^24, so they come back
        // exactly: GL_LINEAR_MIPMAP_LINEAR is 9987 both ways.
        const auto e = static_cast<GLenum>(value);
        switch (pname) {
        case GL_TEXTURE_MIN_FILTER:
            if (e != GL_NEAREST && e != GL_LINEAR && e != GL_NEAREST_MIPMAP_NEAREST &&
                e != GL_NEAREST_MIPMAP_LINEAR && e != GL_LINEAR_MIPMAP_NEAREST &&
                e != GL_LINEAR_MIPMAP_LINEAR)
                return c.Error(GL_INVALID_ENUM);
            t.minFilter = e;
            break;
        case GL_TEXTURE_MAG_FILTER:
            if (e != GL_NEAREST && e != GL_LINEAR)
                return c.Error(GL_INVALID_ENUM);
            t.magFilter = e;
            break;
        case GL_TEXTURE_WRAP_S:
        case GL_TEXTURE_WRAP_T:
            if (e != GL_REPEAT && e != GL_CLAMP && e != GL_CLAMP_TO_EDGE)
                return c.Error(GL_INVALID_ENUM);
            (pname == GL_TEXTURE_WRAP_S ? t.wrapS : t.wrapT) = e;
            // The object keeps GL_CLAMP itself; the notice tells the program that the edge will
            // look different.
            if (e == GL_CLAMP)
                c.Notice("GL_CLAMP is drawn as GL_CLAMP_TO_EDGE: GLES has no border colour");
            break;
        default:
            return c.Error(GL_INVALID_ENUM);
        }
        // Filters and wrapping belong to the GLES texture, not to a draw, so the queue is drawn
        // with the old ones first. A refused value has returned by now and costs no flush.
        c.DrawQueued();
        c.textures.SetParameters();
    });
}

void SetEnvironment(GLenum target, GLenum pname, const Vec4& value) {
    Do([=](Context& c) {
        if (target != GL_TEXTURE_ENV)
            return c.Error(GL_INVALID_ENUM);
        if (pname == GL_TEXTURE_ENV_COLOR) {
            // fmax returns the other operand for a NaN, so a NaN component becomes 0; the rest are
            // limited to 0 .. 1.
            for (int i = 0; i < 4; ++i)
                c.envColor[i] = std::fmin(std::fmax(value[i], 0.0f), 1.0f);
            return;
        }
        // A mode uses only the first component; the callers fill the others with zeros.
        const auto mode = static_cast<GLenum>(value[0]);
        if (pname != GL_TEXTURE_ENV_MODE ||
            (mode != GL_MODULATE && mode != GL_DECAL && mode != GL_BLEND && mode != GL_REPLACE))
            return c.Error(GL_INVALID_ENUM);
        c.envMode = mode;
    });
}

} // namespace

void lglGenTextures(GLsizei n, GLuint* textures) {
    // The names are written into the program's array, which may be gone after the call, so this
    // goes through Now.
    Now([=](Context& c) {
        if (n < 0)
            return c.Error(GL_INVALID_VALUE);
        c.textures.Generate(n, textures);
    });
}

void lglDeleteTextures(GLsizei n, const GLuint* textures) {
    Now([=](Context& c) {
        if (n < 0)
            return c.Error(GL_INVALID_VALUE);
        // Queued draws may still name these textures, so they are drawn while the names exist.
        c.DrawQueued();
        c.textures.Delete(n, textures);
    });
}

void lglBindTexture(GLenum target, GLuint texture) {
    Do([=](Context& c) {
        if (target != GL_TEXTURE_2D)
            return c.Error(GL_INVALID_ENUM);
        // No flush is needed: a queued draw has its texture's name in its state, and
        // Renderer::Flush binds it.
        c.textures.Bind(texture);
    });
}

GLboolean lglIsTexture(GLuint texture) {
    return Now(GLboolean{GL_FALSE}, [=](Context& c) -> GLboolean {
        return c.textures.IsTexture(texture) ? GL_TRUE : GL_FALSE;
    });
}

void lglTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const GLvoid* pixels) {
    // The context is needed here and not only inside Do, because its unpack settings and size
    // limit are used before the lambda exists.
    Context* c = Current();
    if (c == nullptr)
        return;
    const GLenum error =
        CheckImage(*c, target, level, internalFormat, width, height, border, format, type);
    // The arguments are judged before any pixel is read, but the error is raised through Do, in
    // its turn among the other commands.
    if (error != GL_NO_ERROR)
        return Do([=](Context& c) { c.Error(error); });
    // The program's memory is read now, also for a display list, as OpenGL does.
    DefineImage(level, internalFormat, width, height,
                std::make_shared<TextureObject::Pixels>(UnpackRgba(
                    c->unpack, width, height, format, type, pixels, BaseFormat(internalFormat))));
}

void lglTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                      GLsizei height, GLenum format, GLenum type, const GLvoid* pixels) {
    Context* c = Current();
    if (c == nullptr)
        return;
    if (target != GL_TEXTURE_2D || Components(format) == 0 || ComponentBytes(type) == 0)
        return Do([](Context& c) { c.Error(GL_INVALID_ENUM); });
    // No level is larger than GLES's largest texture: larger pixels are not read.
    if (width < 0 || height < 0 || width > c->maxTextureSize || height > c->maxTextureSize)
        return Do([](Context& c) { c.Error(GL_INVALID_VALUE); });
    auto rgba = std::make_shared<const TextureObject::Pixels>(
        UnpackRgba(c->unpack, width, height, format, type, pixels, c->textures.Bound().baseFormat));
    Do([=](Context& c) {
        const TextureObject& t = c.textures.Bound();
        // The level is looked up inside Do because it depends on the texture bound when the lambda
        // runs. A negative level is caught before the cast makes it a huge index.
        if (level < 0 || static_cast<size_t>(level) >= t.levels.size())
            return c.Error(GL_INVALID_OPERATION);
        const TextureObject::Level& l = t.levels[static_cast<size_t>(level)];
        if (xoffset < 0 || yoffset < 0 || xoffset + width > l.width || yoffset + height > l.height)
            return c.Error(GL_INVALID_VALUE);
        // Comes after the checks, so a refused call leaves the queue together, and before Replace,
        // so earlier draws keep the old texels.
        c.DrawQueued();
        c.textures.Replace(level, xoffset, yoffset, width, height, *rgba);
    });
}

void lglTexParameteri(GLenum target, GLenum pname, GLint param) {
    SetParameter(target, pname, static_cast<float>(param));
}
void lglTexParameterf(GLenum target, GLenum pname, GLfloat param) {
    SetParameter(target, pname, param);
}
void lglTexParameteriv(GLenum target, GLenum pname, const GLint* params) {
    SetParameter(target, pname, static_cast<float>(params[0]));
}
void lglTexParameterfv(GLenum target, GLenum pname, const GLfloat* params) {
    // The parameters SetParameter accepts have one value each, so one element is all that is read
    // from the array.
    SetParameter(target, pname, params[0]);
}

void lglTexEnvi(GLenum target, GLenum pname, GLint param) {
    // The environment colour has four components and cannot be given as one number, so only the
    // vector form takes it.
    if (pname == GL_TEXTURE_ENV_COLOR)
        return Do([](Context& c) { c.Error(GL_INVALID_ENUM); });
    SetEnvironment(target, pname, {static_cast<float>(param), 0, 0, 0});
}
void lglTexEnvf(GLenum target, GLenum pname, GLfloat param) {
    if (pname == GL_TEXTURE_ENV_COLOR)
        return Do([](Context& c) { c.Error(GL_INVALID_ENUM); });
    SetEnvironment(target, pname, {param, 0, 0, 0});
}
void lglTexEnvfv(GLenum target, GLenum pname, const GLfloat* params) {
    // Four values are read only for the colour. For a mode the program may pass an array of one,
    // and reading further would run past its end.
    if (pname == GL_TEXTURE_ENV_COLOR)
        SetEnvironment(target, pname, {params[0], params[1], params[2], params[3]});
    else
        SetEnvironment(target, pname, {params[0], 0, 0, 0});
}
