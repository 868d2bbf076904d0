// Writes the texture fuzzer's seed corpus: small BMP files of every header, bit count and
// compression the bitmap reader takes, and JPEG files made with libjpeg's compressor in every
// coding and colour space the decoder takes. Each file is behind the byte that chooses its
// extension in fuzz_tekstura (even: a bitmap name, odd: a JPEG name).
//   fuzz_make_corpus FOLDER
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "JpegFiles.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;

// Selector bytes, as fuzz_tekstura's table has them.
enum Selector : unsigned char {
    kBmp = 0,
    kJpg = 1,
    kBmpUpper = 2,
    kJpgUpper = 3,
    kDat = 4,
    kJpeg = 5,
    kNoExtension = 6,
    kJpe = 7
};

fs::path g_folder;
int g_written = 0;

void Save(const char* name, Selector selector, const Bytes& file) {
    if (!fixtures::WriteFile(g_folder / name, static_cast<char>(selector) + file)) {
        std::fprintf(stderr, "fuzz_make_corpus: cannot write %s\n", (g_folder / name).c_str());
        std::exit(1);
    }
    ++g_written;
}

// ---- BMP ----

using fixtures::kBitFields;
using fixtures::kRgb;
using fixtures::kRle4;
using fixtures::kRle8;

struct Bmp {
    fixtures::BmpFormat format;
    int width, height;
};

// The picture: bands of colour with a noisy patch, so that RLE has both runs and literals.
int IndexAt(int x, int y, int colours) {
    if (x >= 4 && x < 9 && y >= 2 && y < 6)
        return (x * 7 + y * 3) % colours;
    return (x / 3 + y / 2) % colours;
}
fixtures::Rgb ColourAt(int x, int y) {
    return {static_cast<unsigned char>(x * 255 / 31), static_cast<unsigned char>(y * 255 / 31),
            static_cast<unsigned char>(((x ^ y) & 1) ? 40 : 220)};
}

// RLE8 or RLE4, bottom-up: runs where a colour repeats, literals (absolute mode) elsewhere,
// an end of line after every row and an end of bitmap after the last.
Bytes RleRows(const Bmp& b, int colours) {
    const bool four = b.format.bits == 4;
    Bytes out;
    for (int y = b.height - 1; y >= 0; --y) {
        std::vector<int> row;
        for (int x = 0; x < b.width; ++x)
            row.push_back(IndexAt(x, y, colours));
        std::size_t x = 0;
        while (x < row.size()) {
            std::size_t run = 1;
            while (x + run < row.size() && row[x + run] == row[x] && run < 255)
                ++run;
            if (run >= 3 || x + run == row.size()) {
                out += static_cast<char>(run);
                out += static_cast<char>(four ? (row[x] << 4) | row[x] : row[x]);
                x += run;
                continue;
            }
            // A literal up to the next run of three.
            std::size_t end = x;
            while (end < row.size() && end - x < 255 &&
                   !(end + 2 < row.size() && row[end] == row[end + 1] && row[end] == row[end + 2]))
                ++end;
            const std::size_t n = end - x;
            if (n < 3) {
                // Too short for absolute mode. An RLE4 run alternates its two nibbles, so one
                // run holds both pixels; in RLE8 each is a run of one.
                if (four) {
                    out += static_cast<char>(n);
                    out += static_cast<char>((row[x] << 4) | (n > 1 ? row[x + 1] : 0));
                } else {
                    for (std::size_t i = 0; i < n; ++i)
                        out += {'\x01', static_cast<char>(row[x + i])};
                }
                x = end;
                continue;
            }
            out += '\0';
            out += static_cast<char>(n);
            Bytes literal;
            for (std::size_t i = 0; i < n; ++i) {
                if (!four)
                    literal += static_cast<char>(row[x + i]);
                else if (i % 2 == 0)
                    literal += static_cast<char>(row[x + i] << 4);
                else
                    literal.back() = static_cast<char>(literal.back() | row[x + i]);
            }
            if (literal.size() % 2)
                literal += '\0';
            out += literal;
            x = end;
        }
        out += '\0';
        out += y == 0 ? '\x01' : '\0';
    }
    return out;
}

// The file of `b`, with `stored` as its pixel data or, when empty, the picture. The palette
// is a spread of colours: the index, scrambled.
Bytes BuildBmp(const Bmp& b, const Bytes& stored = "") {
    const fixtures::BmpFormat& f = b.format;
    const int entries = fixtures::PaletteEntries(f);
    const int colours = entries ? entries : 1;
    Bytes pixels = stored;
    if (stored.empty())
        pixels = f.compression == kRle8 || f.compression == kRle4
                     ? RleRows(b, colours)
                     : fixtures::BmpRows(
                           f, b.width, b.height,
                           [=](int x, int y) { return IndexAt(x, y, colours); }, ColourAt);
    return fixtures::BmpFile(f, b.width, b.height, pixels, [](int i) {
        return fixtures::Rgb{static_cast<unsigned char>(255 - i),
                             static_cast<unsigned char>(i * 91),
                             static_cast<unsigned char>(i * 37)};
    });
}

void WriteBmps() {
    const unsigned rgb565[4] = {0xF800, 0x07E0, 0x001F, 0};
    const unsigned rgb555[4] = {0x7C00, 0x03E0, 0x001F, 0};
    const unsigned xbgr[4] = {0xFF, 0xFF00, 0xFF0000, 0};
    const unsigned argb[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    const unsigned none[4] = {0, 0, 0, 0};
    struct Seed {
        const char* name;
        Selector selector;
        unsigned headerSize;
        int bits;
        unsigned compression;
        bool topDown;
        const unsigned* masks;
        int width, height, colours;
    } seeds[] = {
        {"bmp-core-1", kBmp, 12, 1, kRgb, false, none, 13, 9, 0},
        {"bmp-core-4", kBmp, 12, 4, kRgb, false, none, 13, 9, 0},
        {"bmp-core-8", kBmpUpper, 12, 8, kRgb, false, none, 13, 9, 0},
        {"bmp-core-24", kBmp, 12, 24, kRgb, false, none, 13, 9, 0},
        {"bmp-1", kBmp, 40, 1, kRgb, false, none, 19, 8, 0},
        {"bmp-4", kBmp, 40, 4, kRgb, false, none, 13, 9, 0},
        {"bmp-4-short-palette", kBmp, 40, 4, kRgb, false, none, 13, 9, 5},
        {"bmp-8", kNoExtension, 40, 8, kRgb, false, none, 13, 9, 0},
        {"bmp-8-short-palette", kBmp, 40, 8, kRgb, false, none, 13, 9, 12},
        {"bmp-8-top-down", kBmp, 40, 8, kRgb, true, none, 13, 9, 0},
        {"bmp-16-555", kBmp, 40, 16, kRgb, false, none, 13, 9, 0},
        {"bmp-16-fields-555", kBmp, 40, 16, kBitFields, false, rgb555, 13, 9, 0},
        {"bmp-16-fields-565", kBmp, 40, 16, kBitFields, false, rgb565, 13, 9, 0},
        {"bmp-16-fields-565-top-down", kBmp, 40, 16, kBitFields, true, rgb565, 13, 9, 0},
        {"bmp-24", kBmp, 40, 24, kRgb, false, none, 13, 9, 0},
        {"bmp-24-top-down", kBmpUpper, 40, 24, kRgb, true, none, 13, 9, 0},
        {"bmp-32", kBmp, 40, 32, kRgb, false, none, 13, 9, 0},
        {"bmp-32-fields-xbgr", kBmp, 40, 32, kBitFields, false, xbgr, 13, 9, 0},
        {"bmp-32-top-down", kBmp, 40, 32, kRgb, true, none, 8, 8, 0},
        {"bmp-v2-16-565", kBmp, 52, 16, kBitFields, false, rgb565, 13, 9, 0},
        {"bmp-v3-32-argb", kBmp, 56, 32, kBitFields, true, argb, 13, 9, 0},
        {"bmp-v4-8", kBmp, 108, 8, kRgb, false, none, 13, 9, 0},
        {"bmp-v4-16-565", kBmp, 108, 16, kBitFields, false, rgb565, 13, 9, 0},
        {"bmp-v4-24-top-down", kBmp, 108, 24, kRgb, true, none, 13, 9, 0},
        {"bmp-v5-4", kBmp, 124, 4, kRgb, false, none, 13, 9, 0},
        {"bmp-v5-24", kBmp, 124, 24, kRgb, false, none, 13, 9, 0},
        {"bmp-v5-32-argb", kBmp, 124, 32, kBitFields, false, argb, 13, 9, 0},
        {"bmp-rle8", kBmp, 40, 8, kRle8, false, none, 17, 11, 0},
        {"bmp-rle8-short-palette", kBmp, 40, 8, kRle8, false, none, 17, 11, 7},
        {"bmp-rle4", kBmp, 40, 4, kRle4, false, none, 17, 11, 0},
        {"bmp-v5-rle4", kBmp, 124, 4, kRle4, false, none, 17, 11, 0},
        {"bmp-32x32-24", kBmp, 40, 24, kRgb, false, none, 32, 32, 0},
    };
    for (const Seed& s : seeds) {
        Bmp b{{s.headerSize, s.bits, s.compression, s.topDown, {}, s.colours}, s.width, s.height};
        std::memcpy(b.format.masks, s.masks, sizeof b.format.masks);
        Save(s.name, s.selector, BuildBmp(b));
    }

    // RLE escapes the encoder above does not write: a delta, a line cut short by an end of
    // line, a run split across a row end, and the end of bitmap before the last row.
    const Bmp rle8{{40, 8, kRle8}, 8, 8};
    Save("bmp-rle8-delta", kBmp,
         BuildBmp(rle8, Bytes("\x08\x01\x00\x02\x03\x01\x05\x02\x00\x00"
                              "\x03\x04\x00\x03\x05\x06\x07\x00\x02\x08\x00\x00"
                              "\x0A\x09\x00\x00\x00\x00\x04\x0B\x00\x01",
                              32)));
    const Bmp rle4{{40, 4, kRle4}, 8, 8};
    Save("bmp-rle4-delta", kBmp,
         BuildBmp(rle4, Bytes("\x08\x12\x00\x02\x02\x02\x03\x34\x00\x00"
                              "\x00\x05\x56\x78\x90\x00\x00\x00"
                              "\x09\xAB\x00\x00\x02\xCD\x00\x01",
                              26)));
    // A JPEG file under a bitmap name, which the bitmap reader refuses.
    Save("bmp-named-jpeg-content", kDat, Bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
}

// ---- JPEG ----

using fixtures::JpegTweak;

// The picture in `components` channels: grey, RGB, or RGB and a fourth ramp (for CMYK).
Bytes EncodeJpeg(int w, int h, int components, J_COLOR_SPACE in, const JpegTweak& tweak) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const fixtures::Rgb p = ColourAt(x, y);
            const unsigned char v[4] = {p.r, p.g, p.b, static_cast<unsigned char>((x + y) * 4)};
            if (components == 1)
                pixels.push_back(static_cast<unsigned char>((p.r + p.g + p.b) / 3));
            else
                pixels.insert(pixels.end(), v, v + components);
        }
    return fixtures::EncodeJpeg(w, h, components, in, pixels, 75, tweak);
}

// Sampling factors of the first component, the others at 1 x 1.
JpegTweak Sampling(int h, int v) {
    return [=](jpeg_compress_struct& c) {
        c.comp_info[0].h_samp_factor = h;
        c.comp_info[0].v_samp_factor = v;
    };
}

void WriteJpegs() {
    using Tweak = JpegTweak;
    auto both = [](Tweak a, Tweak b) {
        return [=](jpeg_compress_struct& c) {
            a(c);
            b(c);
        };
    };
    const Tweak progressive = [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); };
    const Tweak arithmetic = [](jpeg_compress_struct& c) { c.arith_code = TRUE; };
    auto space = [](J_COLOR_SPACE s, bool adobe) {
        return [=](jpeg_compress_struct& c) {
            jpeg_set_colorspace(&c, s);
            c.write_Adobe_marker = adobe;
        };
    };
    struct Seed {
        const char* name;
        Selector selector;
        int w, h, components;
        J_COLOR_SPACE in;
        Tweak tweak;
    } seeds[] = {
        {"jpeg-baseline-420", kJpg, 27, 19, 3, JCS_RGB, Sampling(2, 2)},
        {"jpeg-baseline-444", kJpgUpper, 27, 19, 3, JCS_RGB, Sampling(1, 1)},
        {"jpeg-baseline-422", kJpeg, 27, 19, 3, JCS_RGB, Sampling(2, 1)},
        {"jpeg-baseline-440", kJpg, 16, 16, 3, JCS_RGB, Sampling(1, 2)},
        {"jpeg-optimized", kJpg, 24, 24, 3, JCS_RGB,
         [](jpeg_compress_struct& c) { c.optimize_coding = TRUE; }},
        {"jpeg-restart-every-mcu", kJpe, 32, 32, 3, JCS_RGB,
         [](jpeg_compress_struct& c) { c.restart_interval = 1; }},
        {"jpeg-restart-every-row", kJpg, 32, 32, 3, JCS_RGB,
         [](jpeg_compress_struct& c) { c.restart_in_rows = 1; }},
        {"jpeg-progressive-420", kJpg, 27, 19, 3, JCS_RGB, progressive},
        {"jpeg-progressive-444", kJpg, 27, 19, 3, JCS_RGB, both(Sampling(1, 1), progressive)},
        {"jpeg-progressive-restart", kJpg, 24, 16, 3, JCS_RGB,
         both(progressive, [](jpeg_compress_struct& c) { c.restart_interval = 2; })},
        {"jpeg-grey", kJpg, 21, 13, 1, JCS_GRAYSCALE, nullptr},
        {"jpeg-grey-progressive", kJpg, 21, 13, 1, JCS_GRAYSCALE, progressive},
        {"jpeg-cmyk-adobe", kJpg, 16, 16, 4, JCS_CMYK, space(JCS_CMYK, true)},
        {"jpeg-ycck-adobe", kJpg, 16, 16, 4, JCS_CMYK, space(JCS_YCCK, true)},
        {"jpeg-cmyk-plain", kJpg, 16, 16, 4, JCS_CMYK, space(JCS_CMYK, false)},
        {"jpeg-cmyk-progressive", kJpg, 16, 16, 4, JCS_CMYK,
         both(space(JCS_CMYK, true), progressive)},
        {"jpeg-rgb-colour-space", kJpg, 16, 16, 3, JCS_RGB, space(JCS_RGB, true)},
        {"jpeg-arithmetic", kJpg, 24, 16, 3, JCS_RGB, arithmetic},
        {"jpeg-arithmetic-progressive", kJpg, 24, 16, 3, JCS_RGB, both(arithmetic, progressive)},
        {"jpeg-8x8-q100", kJpg, 8, 8, 3, JCS_RGB,
         [](jpeg_compress_struct& c) { jpeg_set_quality(&c, 100, TRUE); }},
    };
    for (const Seed& s : seeds)
        Save(s.name, s.selector, EncodeJpeg(s.w, s.h, s.components, s.in, s.tweak));

    // With a comment and an application marker before the frame.
    Bytes marked = EncodeJpeg(16, 16, 3, JCS_RGB, nullptr);
    const Bytes com("\xFF\xFE\x00\x07lumora", 10);
    const Bytes app1("\xFF\xE1\x00\x0A"
                     "Exif\x00\x00\x00\x00",
                     12);
    Save("jpeg-markers", kJpg, marked.substr(0, 2) + com + app1 + marked.substr(2));
    // A file cut in the middle of its scan, which still decodes.
    const Bytes whole = EncodeJpeg(32, 32, 3, JCS_RGB, nullptr);
    const std::size_t scan = whole.find("\xFF\xDA");
    Save("jpeg-truncated", kJpg, whole.substr(0, scan + (whole.size() - scan) / 2));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus FOLDER\n");
        return 2;
    }
    g_folder = argv[1];
    std::error_code error;
    fs::create_directories(g_folder, error);
    if (error) {
        std::fprintf(stderr, "fuzz_make_corpus: %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    WriteBmps();
    WriteJpegs();
    std::printf("fuzz_make_corpus: %d files in %s\n", g_written, g_folder.c_str());
    return 0;
}
