// PNG writing through libpng's simplified interface, which reports errors as values instead
// of jumping out of the caller with longjmp.
#include "ZapisPng.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

TWynikZapisu Blad(std::string powod) {
    TWynikZapisu wynik;
    wynik.Powod = std::move(powod);
    return wynik;
}

// Opens the file for writing; TylkoNowy creates it only when it does not exist yet, in the
// same step, so two writers cannot both take one name.
std::FILE* Otworz(const std::string& plik, TTrybZapisu tryb, TWynikZapisu& wynik) {
    int flagi = O_WRONLY | O_CREAT | O_CLOEXEC;
    flagi |= tryb == TTrybZapisu::TylkoNowy ? O_EXCL : O_TRUNC;
    const int fd = ::open(plik.c_str(), flagi, 0666);
    if (fd < 0) {
        wynik.Istnieje = errno == EEXIST;
        wynik.Blad = errno;
        wynik.Powod = std::strerror(errno);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        wynik.Blad = errno;
        wynik.Powod = std::strerror(errno);
        ::close(fd);
        ::unlink(plik.c_str());
    }
    return f;
}

} // namespace

TWynikZapisu ZapiszPng(const std::string& plik, const TObrazPikseli& obraz, TTrybZapisu tryb) {
    if (!obraz.Piksele || obraz.Szerokosc <= 0 || obraz.Wysokosc <= 0)
        return Blad("empty image");
    const int kanaly = static_cast<int>(obraz.Format);
    // libpng takes the row stride as an int; a negative one means the bottom row first.
    if (obraz.Szerokosc > PNG_USER_WIDTH_MAX || obraz.Wysokosc > PNG_USER_HEIGHT_MAX ||
        obraz.Szerokosc > INT32_MAX / kanaly)
        return Blad("image too large");

    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(obraz.Szerokosc);
    png.height = static_cast<png_uint_32>(obraz.Wysokosc);
    png.format = obraz.Format == TFormatPikseli::RGBA ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int krok = obraz.Szerokosc * kanaly;

    TWynikZapisu wynik;
    std::FILE* f = Otworz(plik, tryb, wynik);
    if (!f)
        return wynik;
    const bool zapisano = png_image_write_to_stdio(&png, f, 0, obraz.Piksele,
                                                   obraz.OdDolu ? -krok : krok, nullptr) != 0;
    const int bladZapisu = std::ferror(f) ? errno : 0;
    const bool zamknieto = std::fclose(f) == 0;
    if (zapisano && zamknieto && bladZapisu == 0) {
        wynik.Zapisano = true;
        return wynik;
    }
    // A write the system refused (a full disk) is only "Write Error" to libpng: the system's
    // reason says what is wrong.
    wynik.Blad = bladZapisu != 0 ? bladZapisu : zapisano ? errno : 0;
    if (wynik.Blad != 0)
        wynik.Powod = std::strerror(wynik.Blad);
    else
        wynik.Powod = png.message[0] ? png.message : "libpng failed";
    png_image_free(&png);
    ::unlink(plik.c_str());
    return wynik;
}
