// Test helper: a PNG file read back as 8-bit RGB or RGBA rows, top row first.
#pragma once

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

struct PngOdczytany {
    bool ok = false;
    int szerokosc = 0, wysokosc = 0;
    std::vector<unsigned char> piksele;
};

inline PngOdczytany CzytajPng(const std::string& plik, bool rgba) {
    PngOdczytany wynik;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, plik.c_str()))
        return wynik;
    png.format = rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    wynik.piksele.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, wynik.piksele.data(), 0, nullptr)) {
        png_image_free(&png);
        return wynik;
    }
    wynik.ok = true;
    wynik.szerokosc = static_cast<int>(png.width);
    wynik.wysokosc = static_cast<int>(png.height);
    return wynik;
}
