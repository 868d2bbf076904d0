// The image readers and the PNG writer on Windows. A BMP file's headers are checked first, as on
// every platform; its direct-colour rows are decoded by the shared row decoder and its indexed
// ones here (IndexedBmp.cpp), so that a BMP gives the same bytes everywhere. JPEG files are
// decoded, and PNG files encoded, by the Windows Imaging Component.
#include <cerrno>
#include <climits>
#include <cstdio>

#include "IndexedBmp.h"
#include "NativeImages.h"
#include "Utf.h"
#include "platform/BmpHeader.h"
#include "platform/BmpPixels.h"
#include "platform/Graphics.h"
#include "platform/PixelConversions.h"
#include "platform/PngEncoder.h"
#include "platform/Text.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const String& fileName) {
    File file(_wfopen(win32::Widen(fileName).c_str(), L"rb"));
    if (!file)
        RefuseImage(fileName, SysErrorMessage(errno).c_str(), TGraphicFault::Unreadable);
    return file;
}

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

// 16, 24 and 32-bit rows, read one at a time in the order they are stored.
void ReadDirect(const String& fileName, std::FILE* file, const BmpLayout& layout, TBitmap& bitmap) {
    if (_fseeki64(file, layout.dataOffset, SEEK_SET) != 0)
        RefuseImage(fileName, "cannot reach the pixel data", TGraphicFault::Unreadable);
    ReadDirectBmpRows(fileName, layout, bitmap, [file](unsigned char* row, std::size_t bytes) {
        return std::fread(row, bytes, 1, file) == 1;
    });
}

} // namespace

void TBitmap::LoadFromFile(const String& fileName) {
    CheckImageFile(fileName);
    File file = Open(fileName);
    unsigned char head[kBmpHeadBytes];
    const std::size_t length = std::fread(head, 1, sizeof head, file.get());
    if (_fseeki64(file.get(), 0, SEEK_END) != 0)
        RefuseImage(fileName, "cannot read the file size", TGraphicFault::Unreadable);
    const long long fileSize = _ftelli64(file.get());
    const BmpLayout layout = CheckBmpHeader(fileName, head, length, fileSize);
    TBitmap loaded;
    if (layout.indexed)
        ReadIndexedBmp(fileName, file.get(), fileSize, layout, loaded);
    else
        ReadDirect(fileName, file.get(), layout, loaded);
    width_ = loaded.width_;
    height_ = loaded.height_;
    pixels_ = std::move(loaded.pixels_);
}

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
