// The unit ZapisPng: pixel rows written to a PNG file with libpng (ZapisPng.cpp), or where the
// toolchain has none, with the system's encoder that the platform layer offers
// (ZapisPngPlatformy.cpp, on Windows). With libpng it depends on nothing else, so the build's
// tools can use it as well as the framework.
#pragma once

#include <cstddef>
#include <string>

enum class TFormatPikseli { RGB = 3, RGBA = 4 };

// A view of pixels the caller keeps: Wysokosc rows of Szerokosc pixels, each 3 (RGB) or 4
// (RGBA) bytes, rows packed one after another. OdDolu: the bottom row comes first, as
// glReadPixels returns them; otherwise the top row does.
struct TObrazPikseli {
    const unsigned char* Piksele = nullptr;
    int Szerokosc = 0, Wysokosc = 0;
    TFormatPikseli Format = TFormatPikseli::RGBA;
    bool OdDolu = false;
};

enum class TTrybZapisu {
    Nadpisz,  // an existing file is replaced
    TylkoNowy // an existing file is left alone and the write fails with Istnieje set
};

struct TWynikZapisu {
    bool Zapisano = false;
    bool Istnieje = false; // TylkoNowy found the file already there
    std::string Powod;     // why it failed, in the system's words: "Permission denied", ...
    int Blad = 0;          // the system's errno value when the system refused it, else 0
    explicit operator bool() const { return Zapisano; }
};

// Writes the image to the file. On failure nothing is left behind: a file this call created
// and could not finish is removed.
TWynikZapisu ZapiszPng(const std::string& plik, const TObrazPikseli& obraz,
                       TTrybZapisu tryb = TTrybZapisu::Nadpisz);
