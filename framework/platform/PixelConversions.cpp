// The shared pixel arithmetic of the image readers.
#include "PixelConversions.h"

namespace {

// The product of two 0..255 values over 255, rounded to nearest: 200 and 100 give 20127 / 255 =
// 78.
unsigned char Scale(unsigned a, unsigned b) {
    return static_cast<unsigned char>((a * b + 127) / 255);
}

} // namespace

void CmykToRgba(const unsigned char* in, unsigned char* out, std::size_t width, bool inverted) {
    for (std::size_t i = 0; i < width; ++i, in += 4, out += 4) {
        // Inverted bytes already hold 255 minus the ink; all four are read before the first write,
        // which lets `out` be `in`.
        const unsigned c = inverted ? in[0] : 255 - in[0];
        const unsigned m = inverted ? in[1] : 255 - in[1];
        const unsigned y = inverted ? in[2] : 255 - in[2];
        const unsigned k = inverted ? in[3] : 255 - in[3];
        out[0] = Scale(c, k);
        out[1] = Scale(m, k);
        out[2] = Scale(y, k);
        out[3] = 255;
    }
}
