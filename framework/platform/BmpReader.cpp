// TBitmap::LoadFromFile: BMP files through SDL's reader. The header is checked here first,
// because SDL trusts it: it sizes the surface from the header before reading any pixel, and
// misreads compressions it does not know as plain pixels.
#include "Graphics.h"

#include <SDL.h>

#include <climits>
#include <cstdint>

namespace {

enum Compression : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

constexpr int kFileHeaderSize = 14;
// Images up to this many pixels decode in well under a second whatever the file holds.
constexpr long long kSmallImagePixels = 1LL << 22;

struct RwCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

[[noreturn]] void Refuse(const String& fileName, const char* why) {
    throw EInvalidGraphic(fileName + ": " + why);
}

std::uint32_t Le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool KnownHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// What SDL's reader relies on and does not check itself. BI_ALPHABITFIELDS (6) is refused:
// SDL 2.26 reads no masks for it and would decode it as plain pixels; so are BI_JPEG and
// BI_PNG. Top-down RLE is refused because SDL decodes RLE bottom-up whatever the height says.
void CheckHeader(const String& fileName, SDL_RWops* rw) {
    unsigned char h[kFileHeaderSize + 40] = {};
    const Sint64 fileSize = SDL_RWsize(rw);
    if (fileSize < kFileHeaderSize + 4 || SDL_RWread(rw, h, 1, kFileHeaderSize + 4) != 18)
        Refuse(fileName, "too short for a BMP file");
    if (h[0] != 'B' || h[1] != 'M')
        Refuse(fileName, "not a BMP file");
    const std::uint32_t headerSize = Le32(h + 14);
    if (!KnownHeaderSize(headerSize))
        Refuse(fileName, "unknown BMP header");
    const std::size_t rest = (headerSize == 12 ? 12 : 40) - 4;
    if (SDL_RWread(rw, h + 18, 1, rest) != rest)
        Refuse(fileName, "truncated BMP header");

    const std::uint32_t dataOffset = Le32(h + 10);
    long long width, height;
    std::uint32_t bits, compression = BI_RGB;
    if (headerSize == 12) {
        width = Le16(h + 18);
        height = Le16(h + 20);
        bits = Le16(h + 24);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
            Refuse(fileName, "unsupported bit count");
    } else {
        width = static_cast<std::int32_t>(Le32(h + 18));
        height = static_cast<std::int32_t>(Le32(h + 22));
        bits = Le16(h + 28);
        compression = Le32(h + 30);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            Refuse(fileName, "unsupported bit count");
        const bool fits = compression == BI_RGB ||
                          (compression == BI_RLE8 && bits == 8 && height > 0) ||
                          (compression == BI_RLE4 && bits == 4 && height > 0) ||
                          (compression == BI_BITFIELDS && (bits == 16 || bits == 32));
        if (!fits)
            Refuse(fileName, "unsupported compression");
    }
    if (height < 0)
        height = -height; // top-down; INT_MIN is caught by the pixel cap
    if (width < 1 || height < 1)
        Refuse(fileName, "bad BMP size");
    if (width * height > MaxGraphicPixels)
        Refuse(fileName, "image too large");

    // The masks of a 40-byte header follow it.
    const long long masks = headerSize == 40 && compression == BI_BITFIELDS ? 12 : 0;
    if (dataOffset < kFileHeaderSize + headerSize + masks || dataOffset > fileSize)
        Refuse(fileName, "bad pixel data offset");
    // The length of RLE data cannot be told from the header; plain rows can.
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        const long long rowBytes = (width * bits + 31) / 32 * 4;
        if (rowBytes * height > fileSize - dataOffset)
            Refuse(fileName, "truncated pixel data");
    } else if (width * height > kSmallImagePixels &&
               (fileSize - dataOffset) * 128 < width * height) {
        // RLE may leave pixels out (an end of line or of bitmap early, a delta), so a few
        // bytes can claim the largest image, which costs seconds to decode. A run sets at most
        // 255 pixels in 2 bytes: a large image must have data for all of them.
        Refuse(fileName, "RLE data too short for its image size");
    }
}

// SDL keeps 1, 4 and 8-bit images as 8-bit indices. It checks them against the palette
// length for plain rows but not for RLE, and its own converter would read past its colour
// table for such an index, so the palette is applied here.
void CopyIndexed(const String& fileName, const SDL_Surface& s, TBitmap& bitmap) {
    const SDL_Palette& palette = *s.format->palette;
    for (int r = 0; r < s.h; ++r) {
        const Uint8* in =
            static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(r) * s.pitch;
        std::uint32_t* out = bitmap.ScanLine(r);
        for (int c = 0; c < s.w; ++c) {
            if (in[c] >= palette.ncolors)
                Refuse(fileName, "pixel colour outside the palette");
            const SDL_Color& k = palette.colors[in[c]];
            out[c] = (static_cast<std::uint32_t>(k.r) << 16) | (k.g << 8) | k.b;
        }
    }
}

// A channel scaled from its mask's width to 8 bits, so that full stays 255. SDL's own
// 5-6-5 converter turns a full 6-bit green into 254.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask, int shift) {
    if (mask == 0)
        return 0;
    const std::uint64_t full = mask >> shift;
    return static_cast<std::uint32_t>((((pixel & mask) >> shift) * 255 + full / 2) / full);
}

bool ByteWide(std::uint32_t mask, int shift) {
    return mask == 0xFFu << shift;
}

// 16, 24 and 32-bit pixels, whatever their masks.
void CopyDirect(const SDL_Surface& s, TBitmap& bitmap) {
    const SDL_PixelFormat& f = *s.format;
    // 24-bit files and the usual 32-bit ones: scaling 8 bits to 8 bits changes nothing, and
    // the division per channel would be most of the time a large file takes.
    if (ByteWide(f.Rmask, f.Rshift) && ByteWide(f.Gmask, f.Gshift) && ByteWide(f.Bmask, f.Bshift)) {
        for (int r = 0; r < s.h; ++r) {
            const Uint8* in =
                static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(r) * s.pitch;
            std::uint32_t* out = bitmap.ScanLine(r);
            for (int c = 0; c < s.w; ++c, in += f.BytesPerPixel) {
                std::uint32_t v = 0;
                for (int i = 0; i < f.BytesPerPixel; ++i)
                    v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
                out[c] = (((v >> f.Rshift) & 0xFF) << 16) | (((v >> f.Gshift) & 0xFF) << 8) |
                         ((v >> f.Bshift) & 0xFF);
            }
        }
        return;
    }
    for (int r = 0; r < s.h; ++r) {
        const Uint8* in =
            static_cast<const Uint8*>(s.pixels) + static_cast<std::size_t>(r) * s.pitch;
        std::uint32_t* out = bitmap.ScanLine(r);
        for (int c = 0; c < s.w; ++c, in += f.BytesPerPixel) {
            std::uint32_t v = 0;
            for (int i = 0; i < f.BytesPerPixel; ++i)
                v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
            out[c] = (Channel(v, f.Rmask, f.Rshift) << 16) | (Channel(v, f.Gmask, f.Gshift) << 8) |
                     Channel(v, f.Bmask, f.Bshift);
        }
    }
}

} // namespace

void TBitmap::LoadFromFile(const String& fileName) {
    std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFile(fileName.c_str(), "rb"));
    if (!rw)
        throw EInvalidGraphic(fileName + ": " + SDL_GetError());
    CheckHeader(fileName, rw.get());
    if (SDL_RWseek(rw.get(), 0, RW_SEEK_SET) != 0)
        Refuse(fileName, "cannot rewind");
    std::unique_ptr<SDL_Surface, SurfaceFreer> surface(SDL_LoadBMP_RW(rw.get(), 0));
    if (!surface)
        throw EInvalidGraphic(fileName + ": " + SDL_GetError());

    TBitmap loaded;
    loaded.SetSize(surface->w, surface->h);
    if (surface->format->palette)
        CopyIndexed(fileName, *surface, loaded);
    else
        CopyDirect(*surface, loaded);
    width_ = loaded.width_;
    height_ = loaded.height_;
    pixels_ = std::move(loaded.pixels_);
}
