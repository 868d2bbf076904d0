// The checks a BMP file's headers must pass before any pixel is decoded: the decoders size
// their images from the header before reading any pixel, and trust what it says of the
// compression and the palette.
#include "BmpHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Graphics.h"

namespace {

enum Compression : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

constexpr int kFileHeaderSize = 14;
constexpr int kMasksAt = kFileHeaderSize + 40;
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

// One run of set bits, or none.
bool Contiguous(std::uint32_t mask) {
    while (mask != 0 && (mask & 1) == 0)
        mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

// A file's own masks describe its pixels whatever widths and order they give, so long as each
// channel is one run of bits within the pixel and no two share a bit. An alpha mask is not
// looked at: the texture's alpha is always 255.
void CheckMasks(const String& fileName, const BmpLayout& layout) {
    const std::uint64_t pixel = (std::uint64_t{1} << layout.bits) - 1;
    std::uint32_t seen = 0;
    for (const std::uint32_t mask : layout.masks) {
        if (!Contiguous(mask))
            RefuseImage(fileName, "bit-field mask not contiguous");
        if (mask & ~pixel)
            RefuseImage(fileName, "bit-field mask outside the pixel");
        if (mask & seen)
            RefuseImage(fileName, "bit-field masks overlap");
        seen |= mask;
    }
}

// A palette holds at most 2^bits colours (2^bits when its count is 0, and always in a core
// header) and ends where the pixels begin.
void CheckPalette(const String& fileName, std::uint32_t headerSize, const unsigned char* h,
                  BmpLayout& layout) {
    const long long most = 1LL << layout.bits;
    long long colours = headerSize == 12 ? 0 : Le32(h + 46);
    if (colours > most)
        RefuseImage(fileName, "palette larger than its bit count allows");
    if (colours == 0)
        colours = most;
    const long long entryBytes = headerSize == 12 ? 3 : 4;
    if (kFileHeaderSize + headerSize + colours * entryBytes > layout.dataOffset)
        RefuseImage(fileName, "palette runs into the pixel data");
    layout.paletteOffset = kFileHeaderSize + headerSize;
    layout.paletteColours = static_cast<int>(colours);
    layout.paletteEntryBytes = static_cast<int>(entryBytes);
}

} // namespace

// What a pixel decoder may rely on without checking it itself. BI_ALPHABITFIELDS (6), BI_JPEG
// and BI_PNG are refused, and so is top-down RLE: the codes' moves and ends of line
// are for rows stored from the bottom up.
BmpLayout CheckBmpHeader(const String& fileName, const unsigned char* head, std::size_t length,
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
    const bool topDown = height < 0;
    if (topDown)
        height = -height; // INT_MIN is caught by the pixel cap
    if (width < 1 || height < 1)
        RefuseImage(fileName, "bad BMP size");
    if (width * height > MaxGraphicPixels)
        RefuseImage(fileName, "image too large", TGraphicFault::TooLarge);

    // The masks of a 40-byte header follow it.
    const bool bitFields = compression == BI_BITFIELDS;
    const long long masks = headerSize == 40 && bitFields ? 12 : 0;
    if (dataOffset < kFileHeaderSize + headerSize + masks || dataOffset > fileSize)
        RefuseImage(fileName, "bad pixel data offset");

    BmpLayout layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.topDown = topDown;
    layout.bits = static_cast<int>(bits);
    layout.indexed = bits <= 8;
    layout.dataOffset = dataOffset;
    layout.rowBytes = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    layout.rleBits = compression == BI_RLE8 ? 8 : compression == BI_RLE4 ? 4 : 0;
    if (bitFields) {
        if (length < kBmpHeadBytes)
            RefuseImage(fileName, "truncated bit-field masks");
        for (int i = 0; i < 3; ++i)
            layout.masks[i] = Le32(h + kMasksAt + 4 * i);
        CheckMasks(fileName, layout);
    } else if (bits == 16) {
        layout.masks[0] = 0x7C00;
        layout.masks[1] = 0x03E0;
        layout.masks[2] = 0x001F;
    } else if (bits > 16) {
        layout.masks[0] = 0xFF0000;
        layout.masks[1] = 0x00FF00;
        layout.masks[2] = 0x0000FF;
    } else {
        CheckPalette(fileName, headerSize, h, layout);
    }
    // The length of RLE data cannot be told from the header; plain rows can.
    if (compression == BI_RGB || bitFields) {
        if (static_cast<long long>(layout.rowBytes) * height > fileSize - dataOffset)
            RefuseImage(fileName, "truncated pixel data");
    } else if (width * height > kSmallImagePixels &&
               (fileSize - dataOffset) * 128 < width * height) {
        // RLE may leave pixels out (an end of line or of bitmap early, a delta), so a few
        // bytes can claim the largest image, which costs seconds to decode. A run sets at most
        // 255 pixels in 2 bytes: a large image must have data for all of them.
        RefuseImage(fileName, "RLE data too short for its image size");
    }
    return layout;
}
