// Direct-colour BMP rows from their masks.
#include "BmpPixels.h"

#include <vector>

#include "Graphics.h"

BmpRowDecoder::BmpRowDecoder(const BmpLayout& layout)
    : width_(layout.width), bytesPerPixel_(layout.bits / 8) {
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t mask = layout.masks[i];
        Channel& c = channels_[i];
        if (mask == 0)
            continue;
        while (!((mask >> c.shift) & 1))
            ++c.shift;
        c.full = mask >> c.shift;
    }
    byteWide_ = channels_[0].full == 0xFF && channels_[1].full == 0xFF && channels_[2].full == 0xFF;
}

std::uint32_t BmpRowDecoder::Channel::Of(std::uint32_t pixel) const {
    if (full == 0)
        return 0;
    return static_cast<std::uint32_t>((((pixel >> shift) & full) * 255 + full / 2) / full);
}

void BmpRowDecoder::Decode(const unsigned char* row, std::uint32_t* out) const {
    const Channel &r = channels_[0], &g = channels_[1], &b = channels_[2];
    // The usual 24-bit file (blue, green, red bytes) is a plain rearrangement; the general loop
    // below, with its shifts and widths known only at run time, took most of kostka's start-up
    // beyond a plain program's.
    if (byteWide_ && bytesPerPixel_ == 3 && r.shift == 16 && g.shift == 8 && b.shift == 0) {
        for (int c = 0; c < width_; ++c, row += 3)
            out[c] = (std::uint32_t{row[2]} << 16) | (std::uint32_t{row[1]} << 8) | row[0];
        return;
    }
    for (int c = 0; c < width_; ++c, row += bytesPerPixel_) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytesPerPixel_; ++i)
            v |= static_cast<std::uint32_t>(row[i]) << (8 * i);
        // Scaling 8 bits to 8 bits changes nothing, and its divisions would be most of the
        // time a large file takes.
        if (byteWide_)
            out[c] = (((v >> r.shift) & 0xFF) << 16) | (((v >> g.shift) & 0xFF) << 8) |
                     ((v >> b.shift) & 0xFF);
        else
            out[c] = (r.Of(v) << 16) | (g.Of(v) << 8) | b.Of(v);
    }
}

void ReadDirectBmpRows(const String& fileName, const BmpLayout& layout, TBitmap& bitmap,
                       const std::function<bool(unsigned char* row, std::size_t bytes)>& readRow) {
    std::vector<unsigned char> row(layout.rowBytes);
    bitmap.SetSize(layout.width, layout.height);
    const BmpRowDecoder decoder(layout);
    for (int i = 0; i < layout.height; ++i) {
        if (!readRow(row.data(), row.size()))
            RefuseImage(fileName, "cannot read the pixel data", TGraphicFault::Unreadable);
        decoder.Decode(row.data(), bitmap.ScanLine(layout.topDown ? i : layout.height - 1 - i));
    }
}
