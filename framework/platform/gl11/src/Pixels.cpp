// Unpacking and packing pixels.
#include "Pixels.h"

#include <algorithm>
#include <cstring>

namespace gl11 {

namespace {

// The distance between rows, in bytes, by the rules of glPixelStore.
size_t RowBytes(const PixelStore& s, GLsizei width, int components, int bytes) {
    // A row length of 0 means the rows in memory are as wide as the image.
    const size_t length = static_cast<size_t>(s.rowLength > 0 ? s.rowLength : width);
    const size_t raw = length * static_cast<size_t>(components * bytes);
    const size_t a = static_cast<size_t>(s.alignment);
    // Rounds up to a multiple of the alignment: three RGB pixels of bytes take 9, which alignment
    // 4 makes 12. Components at least as large as the alignment need no padding.
    return static_cast<size_t>(bytes) >= a ? raw : (raw + a - 1) / a * a;
}

float ReadComponent(const unsigned char* p, GLenum type) {
    if (type == GL_FLOAT) {
        float f;
        // Copied byte by byte, since the program's pointer and skips need not leave the float
        // aligned. The clamp that follows keeps the value within what Byte can convert.
        std::memcpy(&f, p, sizeof f);
        return std::min(std::max(f, 0.0f), 1.0f);
    }
    return *p / 255.0f;
}

void WriteComponent(unsigned char* p, GLenum type, unsigned char value) {
    if (type == GL_FLOAT) {
        const float f = value / 255.0f;
        std::memcpy(p, &f, sizeof f);
    } else {
        *p = value;
    }
}

// Expects v from 0 to 1. The added half turns truncation into rounding to the nearest: 0.5 gives
// 127.5 + 0.5 = 128.
unsigned char Byte(float v) {
    return static_cast<unsigned char>(v * 255.0f + 0.5f);
}

// Bytes of RGB or RGBA for an RGB or RGBA texture, the images programs mostly give, copied as
// they are: read through floats as the other formats are, every byte comes back the same.
// `alpha`: the texture keeps the image's alpha, where it has one (else alpha is 255).
void CopyColorBytes(const PixelStore& s, GLsizei width, GLsizei height, int n, size_t stride,
                    const unsigned char* source, bool alpha, unsigned char* out) {
    const auto w = static_cast<size_t>(width);
    for (GLsizei y = 0; y < height; ++y) {
        // Skipped rows are counted in whole strides, padding included, and skipped pixels in n
        // bytes each.
        const unsigned char* p = source + (static_cast<size_t>(s.skipRows) + y) * stride +
                                 static_cast<size_t>(s.skipPixels) * n;
        unsigned char* q = out + static_cast<size_t>(y) * w * 4;
        if (n == 4) {
            // Copies only the pixels of the row, never its padding, as the output rows are tightly
            // packed.
            std::memcpy(q, p, w * 4);
            if (!alpha)
                for (size_t x = 0; x < w; ++x)
                    q[x * 4 + 3] = 255;
            continue;
        }
        for (size_t x = 0; x < w; ++x, p += 3, q += 4) {
            q[0] = p[0], q[1] = p[1], q[2] = p[2];
            q[3] = 255;
        }
    }
}

} // namespace

// The 0 doubles as the test for an unsupported type; lglReadPixels refuses such a type before it
// packs anything.
int ComponentBytes(GLenum type) {
    return type == GL_UNSIGNED_BYTE ? 1 : type == GL_FLOAT ? 4 : 0;
}

std::vector<unsigned char> UnpackRgba(const PixelStore& s, GLsizei width, GLsizei height,
                                      GLenum format, GLenum type, const void* data, GLenum base) {
    std::vector<unsigned char> out(static_cast<size_t>(width) * height * 4, 0);
    const int n = Components(format), bytes = ComponentBytes(type);
    const size_t stride = RowBytes(s, width, n, bytes);
    const auto* source = static_cast<const unsigned char*>(data);
    // Only byte images whose colours need no rearranging take the short way. Floats, single
    // components and luminance on either side go through the loop below.
    if (source && type == GL_UNSIGNED_BYTE && (format == GL_RGB || format == GL_RGBA) &&
        (base == GL_RGB || base == GL_RGBA)) {
        CopyColorBytes(s, width, height, n, stride, source, base == GL_RGBA, out.data());
        return out;
    }
    for (GLsizei y = 0; y < height; ++y)
        for (GLsizei x = 0; x < width; ++x) {
            // The group as RGBA: luminance goes into all three colours, a missing alpha is 1.
            float rgba[4] = {0, 0, 0, 1};
            // Without source data the group keeps its starting 0, 0, 0, 1, and the base format
            // below is still applied to it.
            if (source) {
                const unsigned char* p = source + (static_cast<size_t>(s.skipRows) + y) * stride +
                                         (static_cast<size_t>(s.skipPixels) + x) * n * bytes;
                float v[4];
                for (int i = 0; i < n; ++i)
                    v[i] = ReadComponent(p + i * bytes, type);
                switch (format) {
                case GL_RED:
                case GL_GREEN:
                case GL_BLUE:
                case GL_ALPHA:
                    // GL_RED, GL_GREEN, GL_BLUE and GL_ALPHA are consecutive enums, so the
                    // difference is the index from 0 to 3. The other components keep their
                    // defaults.
                    rgba[format - GL_RED] = v[0];
                    break;
                case GL_LUMINANCE_ALPHA:
                    // The pair is luminance, then alpha; falling through spreads v[0] over the
                    // colours.
                    rgba[3] = v[1];
                    [[fallthrough]];
                case GL_LUMINANCE:
                    rgba[0] = rgba[1] = rgba[2] = v[0];
                    break;
                default: // GL_RGB, GL_RGBA
                    // With three components only the colours are overwritten, and alpha stays 1.
                    std::copy(v, v + n, rgba);
                    break;
                }
            }
            // The texture keeps what its base format has.
            switch (base) {
            case GL_ALPHA:
                // White, so that multiplying by the texture's colour changes nothing and only its
                // alpha counts.
                rgba[0] = rgba[1] = rgba[2] = 1;
                break;
            case GL_LUMINANCE:
                rgba[3] = 1;
                [[fallthrough]];
            case GL_LUMINANCE_ALPHA:
                // A texture's luminance is the red component alone, unlike PackRgba, which adds
                // the three colours.
                rgba[1] = rgba[2] = rgba[0];
                break;
            case GL_RGB:
                rgba[3] = 1;
                break;
            default:
                break;
            }
            unsigned char* q = out.data() + (static_cast<size_t>(y) * width + x) * 4;
            for (int i = 0; i < 4; ++i)
                q[i] = Byte(rgba[i]);
        }
    return out;
}

// Called once for each strip, with rgba starting at the strip's first row and data at the start of
// the whole destination. That is why row enters the target's offset only: a second strip of
// lglReadPixels has row 64 and its y = 0 goes 64 strides down.
void PackRgba(const PixelStore& s, GLsizei width, GLsizei row, GLsizei rows,
              const unsigned char* rgba, GLenum format, GLenum type, void* data) {
    const int n = Components(format), bytes = ComponentBytes(type);
    const size_t stride = RowBytes(s, width, n, bytes);
    auto* target = static_cast<unsigned char*>(data);
    for (GLsizei y = 0; y < rows; ++y)
        for (GLsizei x = 0; x < width; ++x) {
            const unsigned char* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            unsigned char* q = target + (static_cast<size_t>(s.skipRows) + row + y) * stride +
                               (static_cast<size_t>(s.skipPixels) + x) * n * bytes;
            unsigned char v[4];
            switch (format) {
            case GL_RED:
            case GL_GREEN:
            case GL_BLUE:
            case GL_ALPHA:
                v[0] = p[format - GL_RED];
                break;
            case GL_LUMINANCE_ALPHA:
                v[1] = p[3];
                [[fallthrough]];
            case GL_LUMINANCE:
                // Luminance read back is the sum of the colours, held at 255: 10, 20, 30 gives 60,
                // and 200, 100, 50 gives 255 rather than wrapping round.
                v[0] = static_cast<unsigned char>(std::min(255, p[0] + p[1] + p[2]));
                break;
            default: // GL_RGB, GL_RGBA
                std::copy(p, p + n, v);
                break;
            }
            // Writes only the components asked for; skipped pixels and row padding in the
            // program's memory stay as they were.
            for (int i = 0; i < n; ++i)
                WriteComponent(q + i * bytes, type, v[i]);
        }
}

} // namespace gl11
