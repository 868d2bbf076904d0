// The palette, the plain rows and the RLE8 and RLE4 codes of an indexed BMP file.
#include "BmpIndexed.h"

#include <cstdint>

#include "Graphics.h"

namespace {

unsigned IndexInRow(const unsigned char* row, int column, int bits) {
    const int bit = column * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

// The indices of the whole image, top row first. The codes come in pairs: a count and an
// index (RLE4: two indices that alternate) for a run; 0 and 0 ends a row, 0 and 1 the image, 0
// and 2 moves by the next two bytes, 0 and n stores n indices as they are, padded to an even
// number of bytes. Rows run from the bottom up; whatever lands outside the image is dropped.
std::vector<unsigned char> DecodeRle(const std::vector<unsigned char>& data,
                                     const BmpLayout& layout) {
    const int w = layout.width, h = layout.height;
    const bool four = layout.rleBits == 4;
    std::vector<unsigned char> indices(static_cast<std::size_t>(w) * h, 0);
    long long x = 0, y = 0; // y counts rows from the bottom
    const auto put = [&](unsigned char index) {
        if (x < w && y < h)
            indices[static_cast<std::size_t>(h - 1 - y) * w + static_cast<std::size_t>(x)] = index;
        ++x;
    };
    std::size_t i = 0;
    while (i + 1 < data.size() && y < h) {
        const unsigned count = data[i], value = data[i + 1];
        i += 2;
        if (count > 0) {
            for (unsigned k = 0; k < count; ++k)
                put(four ? static_cast<unsigned char>(k % 2 ? value & 0x0F : value >> 4)
                         : static_cast<unsigned char>(value));
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= data.size())
                break;
            x += data[i];
            y += data[i + 1];
            i += 2;
        } else {
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (i + bytes > data.size())
                break;
            for (unsigned k = 0; k < value; ++k)
                put(four ? static_cast<unsigned char>(k % 2 ? data[i + k / 2] & 0x0F
                                                            : data[i + k / 2] >> 4)
                         : data[i + k]);
            i += bytes + (bytes & 1);
        }
    }
    return indices;
}

} // namespace

void DecodeIndexedBmp(const String& fileName, const BmpLayout& layout,
                      const std::vector<unsigned char>& paletteEntries,
                      const std::vector<unsigned char>& data, TBitmap& bitmap) {
    std::vector<std::uint32_t> palette;
    for (std::size_t i = 0; i + 2 < paletteEntries.size(); i += layout.paletteEntryBytes)
        palette.push_back((static_cast<std::uint32_t>(paletteEntries[i + 2]) << 16) |
                          (paletteEntries[i + 1] << 8) | paletteEntries[i]); // blue, green, red
    const auto colour = [&](unsigned index) {
        if (index >= palette.size())
            RefuseImage(fileName, "pixel colour outside the palette");
        return palette[index];
    };
    bitmap.SetSize(layout.width, layout.height);
    if (layout.rleBits) {
        const std::vector<unsigned char> indices = DecodeRle(data, layout);
        for (int r = 0; r < layout.height; ++r) {
            std::uint32_t* out = bitmap.ScanLine(r);
            for (int c = 0; c < layout.width; ++c)
                out[c] = colour(indices[static_cast<std::size_t>(r) * layout.width + c]);
        }
        return;
    }
    for (int i = 0; i < layout.height; ++i) {
        const unsigned char* in = data.data() + layout.rowBytes * static_cast<std::size_t>(i);
        std::uint32_t* out = bitmap.ScanLine(layout.topDown ? i : layout.height - 1 - i);
        for (int c = 0; c < layout.width; ++c)
            out[c] = colour(IndexInRow(in, c, layout.bits));
    }
}
