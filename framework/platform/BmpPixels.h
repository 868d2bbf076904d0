// The stored rows of a direct-colour BMP file (16, 24 or 32 bits a pixel), decoded from the
// channel masks its checked headers give. Internal to the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "BmpHeader.h"

class TBitmap;

// Turns stored rows into the working bitmap's words 0x00RRGGBB. Each channel is scaled from
// its mask's width to 8 bits so that full stays full: a 2-bit 3, a 6-bit 63 and a 10-bit 1023
// all give 255. A channel whose mask is 0 is 0.
class BmpRowDecoder {
  public:
    explicit BmpRowDecoder(const BmpLayout& layout);

    // `row` holds the layout's rowBytes bytes as stored; `out` takes its width in words.
    void Decode(const unsigned char* row, std::uint32_t* out) const;

  private:
    struct Channel {
        int shift = 0;
        std::uint64_t full = 0; // the channel's largest value; 0 when the file has no bits for it
        std::uint32_t Of(std::uint32_t pixel) const;
    };
    int width_;
    int bytesPerPixel_;
    Channel channels_[3]; // red, green, blue
    bool byteWide_;       // every channel 8 bits wide, as in 24-bit and most 32-bit files
};

// Reads a direct-colour file's rows into `bitmap`, one at a time in the order they are stored;
// `readRow` fills its buffer with the next stored row (the layout's rowBytes bytes), false when
// it cannot, which refuses the file. The reader has already put the file at dataOffset.
void ReadDirectBmpRows(const String& fileName, const BmpLayout& layout, TBitmap& bitmap,
                       const std::function<bool(unsigned char* row, std::size_t bytes)>& readRow);
