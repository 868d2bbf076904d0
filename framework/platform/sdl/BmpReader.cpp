// TBitmap::LoadFromFile: BMP files through SDL's reader. The headers are checked first,
// because SDL trusts them.
#include <SDL.h>

#include <cstdint>

#include "platform/BmpHeader.h"
#include "platform/Graphics.h"

namespace {

struct RwCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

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
                RefuseImage(fileName, "pixel colour outside the palette");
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
    CheckImageFile(fileName);
    std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFile(fileName.c_str(), "rb"));
    if (!rw)
        throw EInvalidGraphic(fileName + ": " + SDL_GetError(), TGraphicFault::Unreadable);
    unsigned char head[kBmpHeadBytes];
    const std::size_t length = SDL_RWread(rw.get(), head, 1, sizeof head);
    CheckBmpHeader(fileName, head, length, SDL_RWsize(rw.get()));
    if (SDL_RWseek(rw.get(), 0, RW_SEEK_SET) != 0)
        RefuseImage(fileName, "cannot rewind");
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
