// The markers of a JPEG file up to its first scan: its frame, its components' sampling and
// the first scan's spectral start, enough to bound what decoding it can cost.
#include "JpegHeader.h"

#include <cstdio>
#include <vector>

#include "Graphics.h"
#include "ImageFile.h"

namespace {

// Images up to this many pixels decode in well under a second whatever the file holds.
constexpr long long kSmallImagePixels = 1LL << 22;
constexpr int kBlockSide = 8;

struct Component {
    int h = 1, v = 1; // sampling factors
};

struct Frame {
    bool found = false;
    bool progressive = false;
    bool arithmetic = false;
    int width = 0, height = 0;
    std::vector<Component> components;
};

class Reader {
  public:
    Reader(const String& fileName, std::FILE* file) : fileName_(fileName), file_(file) {}

    int Byte() { return std::fgetc(file_); }

    [[noreturn]] void Refuse(const char* why, TGraphicFault fault = TGraphicFault::Refused) const {
        RefuseImage(fileName_, why, fault);
    }

    int Needed() {
        const int c = Byte();
        if (c == EOF)
            Refuse("the file ends in its headers");
        return c;
    }

    int Word() {
        const int high = Needed();
        return (high << 8) | Needed();
    }

    // The next marker's code: bytes before it that are no marker are passed over, and so are
    // the fill bytes of a marker.
    int Marker() {
        int c = Needed();
        for (;;) {
            while (c != 0xFF)
                c = Needed();
            do
                c = Needed();
            while (c == 0xFF);
            if (c != 0)
                return c;
        }
    }

    // A segment's body, its length's two bytes read.
    std::vector<unsigned char> Body() {
        const int length = Word();
        if (length < 2)
            Refuse("Bogus marker length");
        std::vector<unsigned char> body(static_cast<std::size_t>(length - 2));
        if (!body.empty() && std::fread(body.data(), body.size(), 1, file_) != 1)
            Refuse("the file ends in its headers");
        return body;
    }

  private:
    const String& fileName_;
    std::FILE* file_;
};

bool IsFrameMarker(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

Frame ReadFrame(Reader& in, int marker) {
    const std::vector<unsigned char> body = in.Body();
    if (body.size() < 6)
        in.Refuse("Bogus marker length");
    Frame frame;
    frame.found = true;
    frame.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
    frame.arithmetic = marker >= 0xC9;
    frame.height = (body[1] << 8) | body[2];
    frame.width = (body[3] << 8) | body[4];
    const int count = body[5];
    if (body.size() != 6 + 3 * static_cast<std::size_t>(count))
        in.Refuse("Bogus marker length");
    if (frame.width == 0 || frame.height == 0 || count == 0)
        in.Refuse("Empty JPEG image (DNL not supported)");
    if (static_cast<long long>(frame.width) * frame.height > MaxGraphicPixels)
        in.Refuse("image too large", TGraphicFault::TooLarge);
    for (int i = 0; i < count; ++i) {
        const unsigned char sampling = body[6 + 3 * i + 1];
        const Component c{sampling >> 4, sampling & 15};
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4)
            in.Refuse("Bogus sampling factors");
        frame.components.push_back(c);
    }
    return frame;
}

long long DivideUp(long long n, long long d) {
    return (n + d - 1) / d;
}

// Every component has its blocks coded, in the first scan or a later one.
long long BlocksInImage(const Frame& frame) {
    int maxH = 1, maxV = 1;
    for (const Component& c : frame.components) {
        maxH = c.h > maxH ? c.h : maxH;
        maxV = c.v > maxV ? c.v : maxV;
    }
    long long blocks = 0;
    for (const Component& c : frame.components)
        blocks += DivideUp(static_cast<long long>(frame.width) * c.h, maxH * kBlockSide) *
                  DivideUp(static_cast<long long>(frame.height) * c.v, maxV * kBlockSide);
    return blocks;
}

// Huffman-coded data takes at least one bit for each block of a progressive DC scan and two (a
// DC difference and an end of block) for each block of a sequential one. A progressive file may
// not begin with an AC scan, whose end-of-band runs cost next to nothing. Small images are
// decoded whatever their length; a large arithmetic-coded one needs a bit for every 4 blocks,
// less than half of what a checkerboard of 64-pixel squares takes.
void CheckDataSize(Reader& in, const Frame& frame, int firstSpectral, long long fileSize) {
    const long long blocks = BlocksInImage(frame);
    long long bits;
    if (frame.arithmetic) {
        if (static_cast<long long>(frame.width) * frame.height <= kSmallImagePixels)
            return;
        bits = blocks / 4;
    } else {
        if (frame.progressive && firstSpectral != 0)
            in.Refuse("progressive file without a DC scan first");
        bits = blocks * (frame.progressive ? 1 : 2);
    }
    if (bits / 8 > fileSize)
        in.Refuse("file too short for its image size");
}

} // namespace

JpegFrame CheckJpegHeader(const String& fileName, std::FILE* file, long long fileSize) {
    Reader in(fileName, file);
    const int first = in.Byte();
    if (first == EOF)
        in.Refuse("Empty input file");
    // A file that ends at once reads on as an end of image, as libjpeg has it.
    const int second = in.Byte();
    if (first != 0xFF || second != 0xD8) {
        char why[64];
        std::snprintf(why, sizeof why, "Not a JPEG file: starts with 0x%02x 0x%02x", first,
                      second == EOF ? 0xFF : second);
        in.Refuse(why);
    }
    Frame frame;
    for (;;) {
        const int marker = in.Marker();
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no segment follows
        if (marker == 0xD8)
            in.Refuse("Invalid JPEG file structure: two SOI markers");
        if (marker == 0xD9)
            in.Refuse("JPEG datastream contains no image");
        if (marker == 0xDA) {
            if (!frame.found)
                in.Refuse("Invalid JPEG file structure: SOS before SOF");
            const std::vector<unsigned char> scan = in.Body();
            const std::size_t start = 1 + 2 * static_cast<std::size_t>(scan.empty() ? 0 : scan[0]);
            if (scan.size() <= start)
                in.Refuse("Bogus marker length");
            CheckDataSize(in, frame, scan[start], fileSize);
            return {frame.width, frame.height};
        }
        if (IsFrameMarker(marker)) {
            if (frame.found)
                in.Refuse("Invalid JPEG file structure: two SOF markers");
            frame = ReadFrame(in, marker);
        } else {
            in.Body();
        }
    }
}
