// glReadBuffer, glReadPixels and glPixelStore. GLES reads only RGBA bytes from its framebuffer,
// so the layer reads those and writes the program's format itself, in strips of rows to keep
// its own memory small. Front and back read the one buffer a GLES context draws into: the
// frame just drawn.
#include <algorithm>

#include "Context.h"
#include "Pixels.h"

using namespace gl11;

namespace {

// Bounds the temporary buffer whatever the height: a read 1024 pixels wide needs 1024 * 64 * 4 =
// 262144 bytes.
constexpr GLsizei kStripRows = 64;

void Store(GLenum pname, GLint value) {
    // Pixel storage describes the program's own memory, and OpenGL does not compile it into lists,
    // hence Now and not Do.
    Now([=](Context& c) {
        PixelStore* s = nullptr;
        switch (pname) {
        case GL_PACK_ALIGNMENT:
        case GL_PACK_ROW_LENGTH:
        case GL_PACK_SKIP_ROWS:
        case GL_PACK_SKIP_PIXELS:
            s = &c.pack;
            break;
        case GL_UNPACK_ALIGNMENT:
        case GL_UNPACK_ROW_LENGTH:
        case GL_UNPACK_SKIP_ROWS:
        case GL_UNPACK_SKIP_PIXELS:
            s = &c.unpack;
            break;
        default:
            return c.Error(GL_INVALID_ENUM);
        }
        // Alignment is handled first because it takes only four values; the other parameters
        // accept any number from 0 up.
        if (pname == GL_PACK_ALIGNMENT || pname == GL_UNPACK_ALIGNMENT) {
            if (value != 1 && value != 2 && value != 4 && value != 8)
                return c.Error(GL_INVALID_VALUE);
            s->alignment = value;
            return;
        }
        if (value < 0)
            return c.Error(GL_INVALID_VALUE);
        if (pname == GL_PACK_ROW_LENGTH || pname == GL_UNPACK_ROW_LENGTH)
            s->rowLength = value;
        else if (pname == GL_PACK_SKIP_ROWS || pname == GL_UNPACK_SKIP_ROWS)
            s->skipRows = value;
        else
            s->skipPixels = value;
    });
}

} // namespace

void lglPixelStorei(GLenum pname, GLint param) {
    Store(pname, param);
}
void lglPixelStoref(GLenum pname, GLfloat param) {
    // The conversion drops the fraction, so 4.7 sets an alignment of 4.
    Store(pname, static_cast<GLint>(param));
}

void lglReadBuffer(GLenum mode) {
    Do([=](Context& c) {
        switch (mode) {
        case GL_FRONT:
        case GL_BACK:
        case GL_FRONT_LEFT:
        case GL_BACK_LEFT:
        case GL_LEFT:
            // The choice is only remembered: lglReadPixels does not consult it, as the left
            // buffers all stand for the same one.
            c.readBuffer = mode;
            return;
        case GL_FRONT_RIGHT:
        case GL_BACK_RIGHT:
        case GL_RIGHT:
            return c.Error(GL_INVALID_OPERATION); // no stereo buffers
        default:
            return c.Error(GL_INVALID_ENUM);
        }
    });
}

void lglReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   GLvoid* pixels) {
    Now([=](Context& c) {
        if (Components(format) == 0)
            return c.Error(GL_INVALID_ENUM);
        if (ComponentBytes(type) == 0) {
            c.Notice("glReadPixels reads GL_UNSIGNED_BYTE and GL_FLOAT only");
            return c.Error(GL_INVALID_ENUM);
        }
        if (width < 0 || height < 0)
            return c.Error(GL_INVALID_VALUE);
        if (width == 0 || height == 0)
            return;
        if (width > c.maxViewport[0]) {
            c.Notice("glReadPixels: rows wider than GLES's largest viewport are not read");
            return c.Error(GL_INVALID_VALUE);
        }
        std::vector<unsigned char> strip(static_cast<size_t>(width) * kStripRows * 4);
        for (GLsizei row = 0; row < height; row += kStripRows) {
            const GLsizei rows = std::min(kStripRows, height - row);
            // A lost context has no frame: it reads as black.
            if (c.ReachGles())
                glReadPixels(x, y + row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
            PackRgba(c.pack, width, row, rows, strip.data(), format, type, pixels);
        }
    });
}
