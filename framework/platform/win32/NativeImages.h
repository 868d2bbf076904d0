// JPEG files decoded by the Windows Imaging Component, in the decoder's own pixel layout so
// that the backend converts them as the Linux one does. Internal to the platform layer;
// includes no Windows header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace win32 {

enum class PixelLayout {
    Bgrx, // 32-bit words 0x00RRGGBB (bytes blue, green, red, unused)
    Cmyk, // 4 bytes a pixel: cyan, magenta, yellow, black, as stored in the file
};

// Why a decode failed.
enum class ImageFailure { Unreadable, Refused, TooLarge };

struct DecodedImage {
    int width = 0;
    int height = 0;
    PixelLayout layout = PixelLayout::Bgrx;
    // new[]: width x height words with no padding, top row first, so it can be adopted.
    std::unique_ptr<std::uint32_t[]> pixels;
    ImageFailure failure = ImageFailure::Refused; // when the decode failed
};

// Decodes the JPEG file (UTF-8 path) in colour, or as CMYK when it holds CMYK or YCCK. False
// with the reason in `error` (and its kind in out.failure) when the file cannot be opened, is
// no JPEG, is larger than `maxPixels` or does not decode.
bool DecodeJpegFile(const std::string& path, long long maxPixels, DecodedImage& out,
                    std::string& error);

} // namespace win32
