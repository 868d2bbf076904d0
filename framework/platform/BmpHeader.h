// The checks of a BMP file's headers that the BMP reader makes before decoding, and
// what they found. Internal to the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Graphics.h"
#include "ImageFile.h"
#include "Types.h"

// The file header, the largest info header the checks read and the three bit-field masks
// that follow a 40-byte one (a longer header holds them at the same place): 14 + 40 + 12.
constexpr std::size_t kBmpHeadBytes = 66;

// The pixels as the checked headers describe them.
struct BmpLayout {
    int width = 0, height = 0; // both at least 1
    bool topDown = false;
    int bits = 0;
    bool indexed = false;         // 1, 4 or 8 bits, plain or RLE: indices into the palette
    std::uint32_t dataOffset = 0; // where the pixel data begins in the file
    std::size_t rowBytes = 0;     // a stored row of plain pixels, padded to 4 bytes
    // The red, green and blue masks of a 16, 24 or 32-bit pixel: the file's own bit fields,
    // or 5-5-5 and 8-8-8 for plain pixels.
    std::uint32_t masks[3] = {};
    // Of an indexed file: the palette's place, its colours and their size in bytes (3 in a
    // core header, 4 in the others), and the run-length coding of its pixels (8 for RLE8, 4
    // for RLE4, 0 for plain rows).
    std::uint32_t paletteOffset = 0;
    int paletteColours = 0;
    int paletteEntryBytes = 0;
    int rleBits = 0;
};

// Throws EInvalidGraphic when the headers describe something a decoder must not be trusted
// with: a bad size, more than MaxGraphicPixels, a bit count or compression outside what
// TBitmap reads, a palette of more than 2^bits colours or running into the pixels, bit-field
// masks that are not one run of bits each within the pixel or that overlap, pixel data
// outside the file. `head` holds the file's first `length` bytes (at most kBmpHeadBytes are
// read), `fileSize` the whole file's size.
BmpLayout CheckBmpHeader(const String& fileName, const unsigned char* head, std::size_t length,
                         long long fileSize);
