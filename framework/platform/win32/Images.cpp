// The JPEG reader and the PNG writer on Windows: JPEG files are decoded, and PNG files encoded,
// by the Windows Imaging Component.
#include <climits>

#include "NativeImages.h"
#include "platform/Graphics.h"
#include "platform/PixelConversions.h"
#include "platform/PngEncoder.h"

namespace {

win32::DecodedImage DecodeJpeg(const String& fileName) {
    win32::DecodedImage image;
    String error;
    if (!win32::DecodeJpegFile(fileName, MaxGraphicPixels, image, error)) {
        const TGraphicFault fault =
            image.failure == win32::ImageFailure::TooLarge     ? TGraphicFault::TooLarge
            : image.failure == win32::ImageFailure::Unreadable ? TGraphicFault::Unreadable
                                                               : TGraphicFault::Refused;
        throw EInvalidGraphic(fileName + ": " + error, fault);
    }
    return image;
}

} // namespace

void TJPEGImage::LoadFromFile(const String& fileName) {
    CheckImageFile(fileName);
    win32::DecodedImage image = DecodeJpeg(fileName);
    auto* bytes = reinterpret_cast<unsigned char*>(image.pixels.get());
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    if (image.layout == win32::PixelLayout::Cmyk) {
        // In place: each pixel's 4 bytes of ink become its 4 bytes of colour. WIC hands over
        // plain ink values, 0 for none, whichever way the file stores them.
        CmykToRgba(bytes, bytes, count, false);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            unsigned char* p = bytes + 4 * i;
            const unsigned char blue = p[0];
            p[0] = p[2];
            p[2] = blue;
            p[3] = 255;
        }
    }
    rgba_.reset(image.pixels.release());
    width_ = image.width;
    height_ = image.height;
}

PngFileResult WritePngFile(const String& path, const PngPixels& pixels, PngFileMode mode) {
    PngFileResult result;
    const int channels = pixels.alpha ? 4 : 3;
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) {
        result.reason = "empty image";
        return result;
    }
    // WIC takes a row's size as a 32-bit count.
    if (pixels.width > INT_MAX / channels) {
        result.reason = "image too large";
        return result;
    }
    const win32::RgbRows rows{pixels.data, pixels.width, pixels.height, channels, pixels.bottomUp};
    result.written = win32::EncodePngFile(path, rows, mode == PngFileMode::CreateNew,
                                          result.existed, result.reason);
    return result;
}
