// PNG writing where the toolchain has no libpng: the platform layer's encoder of the system
// (PngEncoder.h) does it, under the same rules.
#include "ZapisPng.h"

#include "platform/PngEncoder.h"

TWynikZapisu ZapiszPng(const std::string& plik, const TObrazPikseli& obraz, TTrybZapisu tryb) {
    const PngPixels piksele{obraz.Piksele, obraz.Szerokosc, obraz.Wysokosc,
                            obraz.Format == TFormatPikseli::RGBA, obraz.OdDolu};
    const PngFileResult zapis = WritePngFile(plik, piksele,
                                             tryb == TTrybZapisu::TylkoNowy ? PngFileMode::CreateNew
                                                                            : PngFileMode::Replace);
    TWynikZapisu wynik;
    wynik.Zapisano = zapis.written;
    wynik.Istnieje = zapis.existed;
    wynik.Powod = zapis.reason;
    return wynik;
}
