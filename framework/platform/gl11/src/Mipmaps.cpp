// A box filter over RGBA bytes: rows of pixels two by two where both sides are longer than one
// pixel (the common case, read along the rows), else one by two.
#include "Mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace gl11 {

std::vector<unsigned char> HalveImage(const std::vector<unsigned char>& image, GLsizei width,
                                      GLsizei height) {
    const GLsizei w = std::max(1, width / 2), h = std::max(1, height / 2);
    const auto row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> out(static_cast<size_t>(w) * h * 4);
    unsigned char* o = out.data();
    if (width > 1 && height > 1) {
        for (GLsizei y = 0; y < h; ++y) {
            const unsigned char* top = image.data() + static_cast<size_t>(y) * 2 * row;
            const unsigned char* bottom = top + row;
            for (GLsizei x = 0; x < w; ++x, top += 8, bottom += 8)
                for (int i = 0; i < 4; ++i)
                    *o++ = static_cast<unsigned char>(
                        (top[i] + top[4 + i] + bottom[i] + bottom[4 + i] + 2) / 4);
        }
        return out;
    }
    // One row or one column: pairs of pixels next to each other in memory either way.
    const size_t n = out.size() / 4, step = width > 1 || height > 1 ? 8 : 0;
    for (size_t p = 0; p < n; ++p)
        for (int i = 0; i < 4; ++i) {
            const unsigned char* a = image.data() + p * step;
            const int b = step != 0 ? a[4 + i] : a[i];
            *o++ = static_cast<unsigned char>((a[i] + b + 1) / 2);
        }
    return out;
}

} // namespace gl11
