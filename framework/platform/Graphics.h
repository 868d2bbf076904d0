// Images: a 32-bit working bitmap and the two readers the texture loader uses, the bitmap
// file reader (TBitmap::LoadFromFile) and the JPEG decoder (TJPEGImage).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "Types.h"

// Why an image could not be had, for a message that tells the user what to fix.
enum class TGraphicFault {
    Missing,    // no file of that name
    NotAFile,   // the name is a folder, a device or some other non-regular file
    Unreadable, // the file is there but cannot be opened or read
    Refused,    // its content is not an image the reader decodes
    TooLarge,   // the image is larger than MaxGraphicPixels, or than the memory there is
};

// Raised when a file cannot be read or decoded, or an image cannot be sized.
class EInvalidGraphic : public std::runtime_error {
  public:
    explicit EInvalidGraphic(const String& what, TGraphicFault fault = TGraphicFault::Refused)
        : std::runtime_error(what), fault_(fault) {}
    TGraphicFault Fault() const { return fault_; }

  private:
    TGraphicFault fault_;
};

// What every reader checks before it opens a file: throws EInvalidGraphic (Missing or
// NotAFile) unless fileName names a regular file.
void CheckImageFile(const String& fileName);

// The largest image accepted, in pixels: 2^28 pixels are 1 GiB at 4 bytes each.
constexpr long long MaxGraphicPixels = 1LL << 28;

class TBitmap;

class TGraphic {
  public:
    virtual ~TGraphic() = default;

    // Replaces the image with the file's. Throws EInvalidGraphic when the file is missing,
    // unreadable, not in the reader's format or larger than MaxGraphicPixels, with the fault
    // that says which; the image is then left as it was.
    virtual void LoadFromFile(const String& fileName) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Hands the pixels over as a texture takes them: Width() x Height() words whose bytes in
    // memory are red, green, blue, 255, the top row first, in one array for delete[]. The
    // image is left empty (0 x 0). Both images already hold 32-bit pixels and give their own
    // memory, reordered in place, so a large texture is never copied.
    virtual unsigned int* ReleaseRgba() = 0;

  private:
    friend class TBitmap;
    // Writes `count` pixels of row `row` (0 is the top), from column `first`, into `out` as
    // 32-bit words 0x00RRGGBB. The caller keeps the range inside the image.
    virtual void ReadRow(int row, int first, int count, std::uint32_t* out) const = 0;
};

// Every bitmap of this platform keeps its pixels as 32-bit words (in memory blue, green, red
// and an unused byte), the only format there is to choose.
enum TPixelFormat { pf32bit };

class TBitmap : public TGraphic {
  public:
    // Reads a BMP file: the core, 40-byte, V2 to V5 headers; 1, 4, 8, 16, 24 and 32 bits per
    // pixel; uncompressed, bit fields, RLE8 and RLE4; bottom-up and top-down. Bit fields may
    // give channels of any width and place, so long as each is one run of bits and none
    // overlap; each is scaled to 8 bits. A palette may hold at most 2^bits colours.
    void LoadFromFile(const String& fileName) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    unsigned int* ReleaseRgba() override;

    // Every bitmap already has the one format, so there is nothing to convert.
    void SetPixelFormat(TPixelFormat) {}

    // Resizes to w x h black pixels. Throws EInvalidGraphic for a negative side, more than
    // MaxGraphicPixels, or when the memory cannot be had; the bitmap is then left as it was.
    void SetSize(int w, int h);

    // Copies `source` with its top-left corner at (x, y), clipped to this bitmap.
    void Draw(int x, int y, const TGraphic& source);

    // The row's pixels, 0 being the top row. Throws EInvalidGraphic when out of range.
    std::uint32_t* ScanLine(int row);
    const std::uint32_t* ScanLine(int row) const;

  private:
    void ReadRow(int row, int first, int count, std::uint32_t* out) const override;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<std::uint32_t[]> pixels_;
};

// A JPEG image decoded at full size into 24-bit colour (greyscale, CMYK and YCCK files
// included) with the accurate integer transform and smooth upsampling. It keeps the colours in
// the texture's layout, one 32-bit word a pixel.
class TJPEGImage : public TGraphic {
  public:
    void LoadFromFile(const String& fileName) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    unsigned int* ReleaseRgba() override;

  private:
    void ReadRow(int row, int first, int count, std::uint32_t* out) const override;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<unsigned int[]> rgba_; // bytes red, green, blue, 255; top row first
};
