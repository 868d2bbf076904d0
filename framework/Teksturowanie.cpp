// The texture loader: decode with the platform's image classes, which hold 32-bit pixels, and
// take their memory over with each pixel reordered for OpenGL, so that a large texture is not
// copied on the way.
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

} // namespace

unsigned int* WczytajTeksture(const String& fileName, int& width, int& height) {
    try {
        std::unique_ptr<TGraphic> obraz;
        if (PlikJpeg(fileName))
            obraz = std::make_unique<TJPEGImage>();
        else
            obraz = std::make_unique<TBitmap>();
        obraz->LoadFromFile(fileName);
        const int w = obraz->Width(), h = obraz->Height();
        unsigned int* bufor = obraz->ReleaseRgba();
        width = w;
        height = h;
        return bufor;
    } catch (const std::exception&) {
        // A missing, unreadable or refused file, and memory that could not be had.
        ShowMessage("Brak pliku tekstury " + fileName);
        return nullptr;
    }
}
