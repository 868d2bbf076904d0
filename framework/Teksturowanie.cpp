// The texture loader: decode with the platform's image classes into a 32-bit working bitmap,
// then reorder each pixel for OpenGL.
#include "Teksturowanie.h"

#include <cctype>
#include <exception>
#include <memory>
#include <new>

#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

static_assert(sizeof(unsigned int) == 4, "a texture pixel is one 32-bit word");

namespace {

bool TakiSamTekst(const String& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// By the extension alone, upper case included ("photo.JPG").
bool PlikJpeg(const String& fileName) {
    const String ext = ExtractFileExt(fileName);
    return TakiSamTekst(ext, ".jpg") || TakiSamTekst(ext, ".jpe") || TakiSamTekst(ext, ".jpeg");
}

// 0x00RRGGBB from the bitmap becomes the word whose bytes in memory are red, green, blue, 255.
unsigned int NaRgba(std::uint32_t v) {
    v &= 0x00FFFFFF;
    return ((v & 0xFF) << 16) + (v >> 16) + (v & 0xFF00) + 0xFF000000u;
}

} // namespace

unsigned int* WczytajTeksture(const String& fileName, int& width, int& height) {
    try {
        TBitmap bitmapa;
        bitmapa.SetPixelFormat(pf32bit);
        {
            std::unique_ptr<TGraphic> obraz;
            if (PlikJpeg(fileName))
                obraz = std::make_unique<TJPEGImage>();
            else
                obraz = std::make_unique<TBitmap>();
            obraz->LoadFromFile(fileName);
            bitmapa.SetSize(obraz->Width(), obraz->Height());
            bitmapa.Draw(0, 0, *obraz);
        }
        const int w = bitmapa.Width(), h = bitmapa.Height();
        // The bitmap's size is within MaxGraphicPixels, so the count fits.
        std::unique_ptr<unsigned int[]> bufor(new unsigned int[static_cast<std::size_t>(w) * h]);
        for (int r = 0; r < h; ++r) {
            const std::uint32_t* wiersz = bitmapa.ScanLine(r);
            unsigned int* cel = bufor.get() + static_cast<std::size_t>(r) * w;
            for (int c = 0; c < w; ++c)
                cel[c] = NaRgba(wiersz[c]);
        }
        width = w;
        height = h;
        return bufor.release();
    } catch (const std::exception&) {
        // A missing, unreadable or refused file, and memory that could not be had.
        ShowMessage("Brak pliku tekstury " + fileName);
        return nullptr;
    }
}
