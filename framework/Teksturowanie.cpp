// The texture loader: decode with the platform's image classes, which hold 32-bit pixels, and
// take their memory over with each pixel reordered for OpenGL, so that a large texture is not
// copied on the way.
#include "Teksturowanie.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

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

// Why the file gave no texture, in the user's words; the reader's own detail (after the
// file name it starts with) where it says more than the fault.
String PowodBledu(const String& fileName, const EInvalidGraphic& e) {
    String szczegol = e.what();
    const String przedrostek = fileName + ": ";
    if (szczegol.compare(0, przedrostek.size(), przedrostek) == 0)
        szczegol.erase(0, przedrostek.size());
    switch (e.Fault()) {
    case TGraphicFault::Missing:
        return "nie ma takiego pliku";
    case TGraphicFault::NotAFile:
        return "to nie jest zwykły plik";
    case TGraphicFault::Unreadable:
        return "nie da się go odczytać (" + szczegol + ")";
    case TGraphicFault::TooLarge:
        return "obraz jest za duży (" + szczegol + ")";
    case TGraphicFault::Refused:
        break;
    }
    return "dekoder go odrzucił (" + szczegol + ")";
}

// The message box names the file as given; the line on standard error gives the full path
// that was tried, for a user in a terminal who wonders where the program looked. Both show
// it as ShownPath does, so each stays one line.
void ZglosBrakTekstury(const String& fileName, const String& powod) {
    std::error_code blad;
    const std::filesystem::path pelna =
        std::filesystem::absolute(std::filesystem::u8path(fileName), blad);
    const String wiersz =
        "Nie wczytano tekstury " + ShownPath(blad ? fileName : pelna.u8string()) + ": " + powod;
    WriteLine(wiersz);
    ShowMessage("Brak pliku tekstury " + ShownPath(fileName));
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
    } catch (const EInvalidGraphic& e) {
        ZglosBrakTekstury(fileName, PowodBledu(fileName, e));
    } catch (const std::bad_alloc&) {
        ZglosBrakTekstury(fileName, "za mało pamięci na obraz");
    }
    return nullptr;
}
