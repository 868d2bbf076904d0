// The 32-bit working bitmap: sizing, drawing other images onto it and its rows; the decoded
// JPEG image's rows. The BMP reader is BmpReader.cpp; the JPEG decoder is the backend's.
#include "Graphics.h"
#include "Text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>
#include <type_traits>

void CheckImageFile(const String& fileName) {
    std::error_code error;
    // The name is UTF-8; a plain string would be read in the system's code page where it has one.
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::u8path(fileName), error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw EInvalidGraphic(fileName + ": no such file", TGraphicFault::Missing);
    if (status.type() == std::filesystem::file_type::unknown || error)
        throw EInvalidGraphic(fileName + ": " +
                                  (error.category() == std::generic_category()
                                       ? SysErrorMessage(error.value())
                                       : error.message()),
                              TGraphicFault::Unreadable);
    if (status.type() != std::filesystem::file_type::regular)
        throw EInvalidGraphic(fileName + ": not a regular file", TGraphicFault::NotAFile);
}

void TBitmap::SetSize(int w, int h) {
    if (w < 0 || h < 0)
        throw EInvalidGraphic("negative bitmap size");
    const long long pixels = static_cast<long long>(w) * h;
    if (pixels > MaxGraphicPixels)
        throw EInvalidGraphic("bitmap too large", TGraphicFault::TooLarge);
    std::unique_ptr<std::uint32_t[]> fresh(new (std::nothrow)
                                               std::uint32_t[static_cast<std::size_t>(pixels)]());
    if (!fresh)
        throw EInvalidGraphic("out of memory for the bitmap", TGraphicFault::TooLarge);
    pixels_ = std::move(fresh);
    width_ = w;
    height_ = h;
}

void TBitmap::Draw(int x, int y, const TGraphic& source) {
    // Source columns [c0, c1) and rows [r0, r1) that land inside this bitmap.
    const long long c0 = std::max(0LL, -static_cast<long long>(x));
    const long long c1 = std::min<long long>(source.Width(), static_cast<long long>(width_) - x);
    const long long r0 = std::max(0LL, -static_cast<long long>(y));
    const long long r1 = std::min<long long>(source.Height(), static_cast<long long>(height_) - y);
    if (c0 >= c1 || r0 >= r1)
        return;
    const int count = static_cast<int>(c1 - c0);
    // Drawn onto itself lower down, rows are copied from the bottom so none is overwritten
    // before it is read.
    const bool upwards = &source == this && y > 0;
    for (long long i = 0; i < r1 - r0; ++i) {
        const int row = static_cast<int>(upwards ? r1 - 1 - i : r0 + i);
        source.ReadRow(row, static_cast<int>(c0), count, ScanLine(row + y) + (c0 + x));
    }
}

std::uint32_t* TBitmap::ScanLine(int row) {
    return const_cast<std::uint32_t*>(static_cast<const TBitmap*>(this)->ScanLine(row));
}

const std::uint32_t* TBitmap::ScanLine(int row) const {
    if (row < 0 || row >= height_)
        throw EInvalidGraphic("scan line index out of range");
    return pixels_.get() + static_cast<std::size_t>(row) * width_;
}

unsigned int* TBitmap::ReleaseRgba() {
    static_assert(std::is_same_v<std::uint32_t, unsigned int>, "a pixel is one unsigned int");
    if (!pixels_)
        return new unsigned int[0];
    // 0x00RRGGBB becomes the word whose bytes in memory are red, green, blue, 255.
    std::uint32_t* p = pixels_.get();
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = p[i];
        p[i] = ((v & 0xFF) << 16) | ((v >> 16) & 0xFF) | (v & 0xFF00) | 0xFF000000u;
    }
    width_ = height_ = 0;
    return pixels_.release();
}

void TBitmap::ReadRow(int row, int first, int count, std::uint32_t* out) const {
    // memmove: the bitmap may be drawn onto itself.
    std::memmove(out, ScanLine(row) + first, static_cast<std::size_t>(count) * sizeof *out);
}

void TJPEGImage::ReadRow(int row, int first, int count, std::uint32_t* out) const {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(
        rgba_.get() + static_cast<std::size_t>(row) * width_ + first);
    for (int i = 0; i < count; ++i, p += 4)
        out[i] = (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
}

unsigned int* TJPEGImage::ReleaseRgba() {
    if (!rgba_) // never loaded, or handed over already
        return new unsigned int[0];
    width_ = height_ = 0;
    return rgba_.release();
}
