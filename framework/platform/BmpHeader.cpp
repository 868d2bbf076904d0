// The checks a BMP file's headers must pass before any pixel is decoded, shared by every
// backend's reader: decoders size their images from the header before reading any pixel,
// and misread compressions they do not know as plain pixels.
#include "BmpHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Graphics.h"

namespace {

enum Compression : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

constexpr int kFileHeaderSize = 14;
// Images up to this many pixels decode in well under a second whatever the file holds.
constexpr long long kSmallImagePixels = 1LL << 22;

std::uint32_t Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool KnownHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

} // namespace

void RefuseImage(const String& fileName, const char* why, TGraphicFault fault) {
    throw EInvalidGraphic(fileName + ": " + why, fault);
}

// What a pixel decoder may rely on without checking it itself. BI_ALPHABITFIELDS (6) is
// refused: SDL 2.26 reads no masks for it and would decode it as plain pixels; so are BI_JPEG
// and BI_PNG. Top-down RLE is refused because SDL decodes RLE bottom-up whatever the height
// says.
void CheckBmpHeader(const String& fileName, const unsigned char* head, std::size_t length,
                    long long fileSize) {
    unsigned char h[kBmpHeadBytes] = {};
    std::memcpy(h, head, std::min(length, kBmpHeadBytes));
    if (fileSize < kFileHeaderSize + 4 || length < std::size_t{kFileHeaderSize + 4})
        RefuseImage(fileName, "too short for a BMP file");
    if (h[0] != 'B' || h[1] != 'M')
        RefuseImage(fileName, "not a BMP file");
    const std::uint32_t headerSize = Le32(h + 14);
    if (!KnownHeaderSize(headerSize))
        RefuseImage(fileName, "unknown BMP header");
    const std::size_t rest = (headerSize == 12 ? 12 : 40) - 4;
    if (length < std::size_t{kFileHeaderSize + 4} + rest)
        RefuseImage(fileName, "truncated BMP header");

    const std::uint32_t dataOffset = Le32(h + 10);
    long long width, height;
    std::uint32_t bits, compression = BI_RGB;
    if (headerSize == 12) {
        width = Le16(h + 18);
        height = Le16(h + 20);
        bits = Le16(h + 24);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
            RefuseImage(fileName, "unsupported bit count");
    } else {
        width = static_cast<std::int32_t>(Le32(h + 18));
        height = static_cast<std::int32_t>(Le32(h + 22));
        bits = Le16(h + 28);
        compression = Le32(h + 30);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            RefuseImage(fileName, "unsupported bit count");
        const bool fits = compression == BI_RGB ||
                          (compression == BI_RLE8 && bits == 8 && height > 0) ||
                          (compression == BI_RLE4 && bits == 4 && height > 0) ||
                          (compression == BI_BITFIELDS && (bits == 16 || bits == 32));
        if (!fits)
            RefuseImage(fileName, "unsupported compression");
    }
    if (height < 0)
        height = -height; // top-down; INT_MIN is caught by the pixel cap
    if (width < 1 || height < 1)
        RefuseImage(fileName, "bad BMP size");
    if (width * height > MaxGraphicPixels)
        RefuseImage(fileName, "image too large", TGraphicFault::TooLarge);

    // The masks of a 40-byte header follow it.
    const long long masks = headerSize == 40 && compression == BI_BITFIELDS ? 12 : 0;
    if (dataOffset < kFileHeaderSize + headerSize + masks || dataOffset > fileSize)
        RefuseImage(fileName, "bad pixel data offset");
    // The length of RLE data cannot be told from the header; plain rows can.
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        const long long rowBytes = (width * bits + 31) / 32 * 4;
        if (rowBytes * height > fileSize - dataOffset)
            RefuseImage(fileName, "truncated pixel data");
    } else if (width * height > kSmallImagePixels &&
               (fileSize - dataOffset) * 128 < width * height) {
        // RLE may leave pixels out (an end of line or of bitmap early, a delta), so a few
        // bytes can claim the largest image, which costs seconds to decode. A run sets at most
        // 255 pixels in 2 bytes: a large image must have data for all of them.
        RefuseImage(fileName, "RLE data too short for its image size");
    }
}
