// TBitmap::LoadFromFile: BMP files. The headers are checked first. Direct-colour rows are
// decoded from their masks, which SDL's reader refuses unless it knows the pixel format they
// make; indexed and RLE files go through SDL's reader, which trusts the checked headers.
#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/BmpHeader.h"
#include "platform/BmpPixels.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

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

void ReadIndexed(const String& fileName, SDL_RWops* rw, TBitmap& bitmap) {
    if (SDL_RWseek(rw, 0, RW_SEEK_SET) != 0)
        RefuseImage(fileName, "cannot rewind");
    std::unique_ptr<SDL_Surface, SurfaceFreer> surface(SDL_LoadBMP_RW(rw, 0));
    if (!surface)
        throw EInvalidGraphic(fileName + ": " + SDL_GetError());
    if (!surface->format->palette)
        RefuseImage(fileName, "indexed pixels read without their palette");
    bitmap.SetSize(surface->w, surface->h);
    CopyIndexed(fileName, *surface, bitmap);
}

// 16, 24 and 32-bit rows, read one at a time in the order they are stored.
void ReadDirect(const String& fileName, SDL_RWops* rw, const BmpLayout& layout, TBitmap& bitmap) {
    if (SDL_RWseek(rw, layout.dataOffset, RW_SEEK_SET) != Sint64{layout.dataOffset})
        RefuseImage(fileName, "cannot reach the pixel data", TGraphicFault::Unreadable);
    ReadDirectBmpRows(fileName, layout, bitmap, [rw](unsigned char* row, std::size_t bytes) {
        return SDL_RWread(rw, row, bytes, 1) == 1;
    });
}

} // namespace

void TBitmap::LoadFromFile(const String& fileName) {
    CheckImageFile(fileName);
    // Opened here rather than by SDL, which would say only that it could not: the system's
    // reason is errno's.
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (!file)
        throw EInvalidGraphic(fileName + ": " + SysErrorMessage(errno), TGraphicFault::Unreadable);
    std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFP(file, SDL_TRUE));
    if (!rw) {
        std::fclose(file);
        throw EInvalidGraphic(fileName + ": " + SDL_GetError(), TGraphicFault::Unreadable);
    }
    unsigned char head[kBmpHeadBytes];
    const std::size_t length = SDL_RWread(rw.get(), head, 1, sizeof head);
    const BmpLayout layout = CheckBmpHeader(fileName, head, length, SDL_RWsize(rw.get()));
    TBitmap loaded;
    if (layout.indexed)
        ReadIndexed(fileName, rw.get(), loaded);
    else
        ReadDirect(fileName, rw.get(), layout, loaded);
    width_ = loaded.width_;
    height_ = loaded.height_;
    pixels_ = std::move(loaded.pixels_);
}
