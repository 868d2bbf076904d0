// Images through the Windows Imaging Component: JPEG files decoded in the decoder's own pixel
// layout, so that the backend converts them as the Linux one does, and PNG files encoded.
// Internal to the platform layer; includes no Windows header.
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

// Pixels for the PNG encoder: `height` rows of `width` pixels of `channels` bytes (3: red,
// green, blue; 4: and alpha), packed one after another, the bottom row first when bottomUp.
struct RgbRows {
    const unsigned char* data = nullptr;
    int width = 0, height = 0, channels = 3;
    bool bottomUp = false;
};

// Encodes the rows with WIC's PNG encoder and writes them to the file (UTF-8 path): made only
// when no file of that name is there (`existed` says when one was) if createNew, otherwise
// replaced. False with the system's reason in `error` when the encoder fails or the file cannot
// be made or written; a file this call made and could not finish is removed.
bool EncodePngFile(const std::string& path, const RgbRows& rows, bool createNew, bool& existed,
                   std::string& error);

} // namespace win32
