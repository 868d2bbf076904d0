// Image files decoded by the Windows Imaging Component, in the decoder's own pixel layout so
// that the backend converts them exactly as the Linux one does. Internal to the platform layer;
// includes no Windows header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace win32 {

enum class ImageContainer { Bmp, Jpeg };

enum class PixelLayout {
    Indexed, // 1, 2, 4 or 8 bits a pixel, the leftmost pixel in the high bits of a byte
    Bgrx,    // 32-bit words 0x00RRGGBB (bytes blue, green, red, unused)
    Cmyk,    // 4 bytes a pixel: cyan, magenta, yellow, black, as stored in the file
};

// Why a decode failed.
enum class ImageFailure { Unreadable, Refused, TooLarge };

struct DecodedImage {
    int width = 0;
    int height = 0;
    PixelLayout layout = PixelLayout::Bgrx;
    int bitsPerPixel = 32;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB, for Indexed
    std::size_t stride = 0;             // bytes from one row to the next; rows top first
    // new[]: for Bgrx exactly width x height words with no padding, so it can be adopted.
    std::unique_ptr<std::uint32_t[]> pixels;
    ImageFailure failure = ImageFailure::Refused; // when the decode failed
};

// Decodes the first frame of the file (UTF-8 path): a BMP file only when its pixels are
// indexed, a JPEG file in colour or CMYK. False with the reason in `error` (and its kind in
// out.failure) when the file cannot be opened, is not of the container given, is larger than
// `maxPixels` or does not decode.
bool DecodeImageFile(const std::string& path, ImageContainer container, long long maxPixels,
                     DecodedImage& out, std::string& error);

} // namespace win32
