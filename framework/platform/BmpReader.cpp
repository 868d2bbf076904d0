// TBitmap::LoadFromFile: BMP files, on every backend. The headers are checked first; indexed
// pixels, plain or RLE, are decoded by DecodeIndexedBmp and direct-colour rows from their masks
// by ReadDirectBmpRows, so that a file gives the same bytes everywhere. The file is opened by
// OpenImageFile, through the backend, which knows how the system takes a UTF-8 path.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "BmpHeader.h"
#include "BmpIndexed.h"
#include "BmpPixels.h"
#include "Graphics.h"
#include "ImageFile.h"

namespace {

// fseek takes a long, which has 32 bits on some 64-bit systems: a place further on is reached
// in steps.
bool SeekTo(std::FILE* file, long long at) {
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    for (; at > 0; at -= LONG_MAX)
        if (std::fseek(file, static_cast<long>(std::min<long long>(at, LONG_MAX)), SEEK_CUR) != 0)
            return false;
    return true;
}

std::vector<unsigned char> ReadBytes(const String& fileName, std::FILE* file, long long at,
                                     long long count) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    if (!SeekTo(file, at) || (count > 0 && std::fread(bytes.data(), bytes.size(), 1, file) != 1))
        RefuseImage(fileName, "cannot read the file", TGraphicFault::Unreadable);
    return bytes;
}

void ReadIndexed(const String& fileName, std::FILE* file, long long fileSize,
                 const BmpLayout& layout, TBitmap& bitmap) {
    const std::vector<unsigned char> palette =
        ReadBytes(fileName, file, layout.paletteOffset,
                  static_cast<long long>(layout.paletteColours) * layout.paletteEntryBytes);
    // The length of RLE data is not stored: it runs to the end of the file.
    const long long dataBytes = layout.rleBits
                                    ? fileSize - layout.dataOffset
                                    : static_cast<long long>(layout.rowBytes) * layout.height;
    DecodeIndexedBmp(fileName, layout, palette,
                     ReadBytes(fileName, file, layout.dataOffset, dataBytes), bitmap);
}

// 16, 24 and 32-bit rows, read one at a time in the order they are stored.
void ReadDirect(const String& fileName, std::FILE* file, const BmpLayout& layout, TBitmap& bitmap) {
    if (!SeekTo(file, layout.dataOffset))
        RefuseImage(fileName, "cannot reach the pixel data", TGraphicFault::Unreadable);
    ReadDirectBmpRows(fileName, layout, bitmap, [file](unsigned char* row, std::size_t bytes) {
        return std::fread(row, bytes, 1, file) == 1;
    });
}

} // namespace

void TBitmap::LoadFromFile(const String& fileName) {
    const ImageFile opened = OpenImageFile(fileName);
    std::FILE* file = opened.file.get();
    unsigned char head[kBmpHeadBytes];
    const std::size_t length = std::fread(head, 1, sizeof head, file);
    const BmpLayout layout = CheckBmpHeader(fileName, head, length, opened.size);
    TBitmap loaded;
    if (layout.indexed)
        ReadIndexed(fileName, file, opened.size, layout, loaded);
    else
        ReadDirect(fileName, file, layout, loaded);
    width_ = loaded.width_;
    height_ = loaded.height_;
    pixels_ = std::move(loaded.pixels_);
}
