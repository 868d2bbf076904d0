// The texture loader on hand-built BMP files and JPEG files made with libjpeg: pixel order,
// the BMP variants, JPEG colour spaces, and files that must be refused without harm. A build
// without libjpeg (Windows) has the BMP cases, which must give the same bytes there.
#include "Teksturowanie.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ImageFiles.h"
#ifdef LUMORA_JPEG_FIXTURES
#include "JpegFiles.h"
#endif
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/PlatformState.h"
#include "platform/Text.h"

namespace {

namespace fs = std::filesystem;
using fixtures::BmpFormat;
using fixtures::Bytes;
using fixtures::kBitFields;
using fixtures::kRgb;
using fixtures::kRle4;
using fixtures::kRle8;
using fixtures::Patch32;
using fixtures::Rgb;

// The texture buffer's bytes for one pixel: red, green, blue, 255.
std::vector<unsigned char> Rgba(const std::vector<Rgb>& pixels) {
    std::vector<unsigned char> out;
    for (const Rgb& p : pixels)
        out.insert(out.end(), {p.r, p.g, p.b, 255});
    return out;
}

// The six colours of the test images; a component is 0 or 255, so every pixel format holds
// them exactly.
const Rgb kColours[6] = {{255, 0, 0},     {0, 255, 0}, {0, 0, 255},
                         {255, 255, 255}, {0, 0, 0},   {255, 255, 0}};

// The variants' common image: 9 x 3, so that rows of every bit count need padding and
// 1 and 4-bit rows cross byte boundaries.
constexpr int kW = 9, kH = 3;
int IndexAt(int row, int col, int bits) {
    return (row * 4 + col) % (bits == 1 ? 2 : 6);
}

struct BmpVariant {
    const char* name;
    BmpFormat format;
};

// Builds a BMP file of the common image, or of the pixel data `stored` as given; the palette
// repeats the six colours.
Bytes BuildBmp(const BmpFormat& f, int w = kW, int h = kH, const Bytes& stored = "") {
    const auto index = [&](int x, int y) { return IndexAt(y, x, f.bits); };
    const auto colour = [&](int x, int y) { return kColours[index(x, y)]; };
    return fixtures::BmpFile(f, w, h,
                             stored.empty() ? fixtures::BmpRows(f, w, h, index, colour) : stored,
                             [](int i) { return kColours[i % 6]; });
}

std::vector<Rgb> CommonImage(int bits) {
    std::vector<Rgb> out;
    for (int r = 0; r < kH; ++r)
        for (int c = 0; c < kW; ++c)
            out.push_back(kColours[IndexAt(r, c, bits)]);
    return out;
}

// Writes files into a fresh folder and records the messages the loader shows.
class Loader : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh folder of our own (tests run in parallel), its name with Polish letters: on
        // Windows every path crosses from UTF-8 to UTF-16.
        std::random_device random;
        do
            dir_ = (fs::temp_directory_path() /
                    fs::u8path("test_teksturowanie-żółw." + std::to_string(random())))
                       .u8string();
        while (!fs::create_directory(fs::u8path(dir_)));
        SetDialogSink([this](const DialogRequest& r) {
            messages_.push_back(r.Text);
            EXPECT_TRUE(r.Caption.empty()) << "a simple message has no caption";
        });
        SetLineSink([this](const String& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        ResetPlatformState();
        fs::remove_all(fs::u8path(dir_));
    }

    String Write(const String& name, const Bytes& data) {
        const String path = dir_ + "/" + name;
        EXPECT_TRUE(fixtures::WriteFile(path, data)) << path;
        return path;
    }

    // Loads `path`; on success returns the buffer's bytes, on failure an empty vector.
    std::vector<unsigned char> Load(const String& path, int& w, int& h) {
        unsigned int* buffer = WczytajTeksture(path, w, h);
        if (!buffer)
            return {};
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(buffer);
        std::vector<unsigned char> out(bytes, bytes + static_cast<std::size_t>(w) * h * 4);
        delete[] buffer;
        return out;
    }

    // The file must be refused: null, the message naming it, the sizes untouched.
    void ExpectRefused(const String& path) {
        int w = -7, h = -9;
        messages_.clear();
        EXPECT_EQ(WczytajTeksture(path, w, h), nullptr);
        EXPECT_EQ(w, -7);
        EXPECT_EQ(h, -9);
        ASSERT_EQ(messages_.size(), 1u);
        // With the system's own separators, as messages show paths (on Windows, the folder
        // and the name are joined here with a '/').
        EXPECT_EQ(messages_[0], "Brak pliku tekstury " + ShownPath(path));
    }

    String dir_;
    std::vector<String> messages_, lines_; // the boxes, and the lines for the terminal
};

TEST_F(Loader, TwoByOneRedThenBlueGivesRgbaBytesInOrder) {
    const BmpFormat v{40, 24, kRgb};
    // One row: red (B G R = 00 00 FF), blue (FF 00 00), two bytes of padding.
    const Bytes data = BuildBmp(v, 2, 1, Bytes("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8));
    int w = 0, h = 0;
    const auto bytes = Load(Write("a.bmp", data), w, h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(Loader, ReadsEveryBmpVariantTopRowFirst) {
    const unsigned rgb565[4] = {0xF800, 0x07E0, 0x001F, 0};
    const unsigned xbgr[4] = {0xFF, 0xFF00, 0xFF0000, 0};
    const unsigned argb[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    auto masks = [](const unsigned(&m)[4], BmpVariant v) {
        std::memcpy(v.format.masks, m, sizeof m);
        return v;
    };
    const BmpVariant variants[] = {
        {"core 1-bit", {12, 1, kRgb}},
        {"core 4-bit", {12, 4, kRgb}},
        {"core 8-bit", {12, 8, kRgb}},
        {"core 24-bit", {12, 24, kRgb}},
        {"1-bit", {40, 1, kRgb}},
        {"4-bit", {40, 4, kRgb}},
        {"8-bit", {40, 8, kRgb}},
        {"8-bit top-down", {40, 8, kRgb, true}},
        {"8-bit, a palette of six", {40, 8, kRgb, false, {}, 6}},
        {"16-bit 5-5-5", {40, 16, kRgb}},
        masks(rgb565, {"16-bit 5-6-5 bit fields", {40, 16, kBitFields}}),
        {"24-bit", {40, 24, kRgb}},
        {"24-bit top-down", {40, 24, kRgb, true}},
        {"32-bit", {40, 32, kRgb}},
        masks(xbgr, {"32-bit bit fields, blue high", {40, 32, kBitFields}}),
        masks(rgb565, {"V2 16-bit 5-6-5", {52, 16, kBitFields}}),
        masks(argb, {"V3 32-bit with alpha", {56, 32, kBitFields, true}}),
        masks(rgb565, {"V4 16-bit 5-6-5", {108, 16, kBitFields}}),
        {"V4 4-bit", {108, 4, kRgb}},
        {"V5 24-bit top-down", {124, 24, kRgb, true}},
        masks(argb, {"V5 32-bit with alpha", {124, 32, kBitFields}}),
    };
    for (const BmpVariant& v : variants) {
        SCOPED_TRACE(v.name);
        int w = 0, h = 0;
        const auto bytes = Load(Write("v.bmp", BuildBmp(v.format)), w, h);
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        EXPECT_EQ(bytes, Rgba(CommonImage(v.format.bits)));
    }
    EXPECT_TRUE(messages_.empty());
}

// A file's bit-field masks describe its pixels: channels of any width, at any place and in any
// order, each scaled to 8 bits so that its full value gives 255. An alpha mask is ignored.
TEST_F(Loader, DecodesEveryBitFieldLayout) {
    struct Case {
        const char* name;
        BmpFormat format;
        std::vector<std::pair<std::uint32_t, Rgb>> pixels; // as stored, and the colour it gives
    } cases[] = {
        {"32-bit 8-8-8, red on top, green low",
         {40, 32, kBitFields, false, {0xFF000000, 0x00000FF0, 0x00FF0000, 0}},
         {{0xFF000000, {255, 0, 0}},
          {0x00000FF0, {0, 255, 0}},
          {0x00FF0000, {0, 0, 255}},
          {0x80200400, {128, 64, 32}}}},
        {"16-bit 2-3-1",
         {40, 16, kBitFields, false, {0xC000, 0x0700, 0x0001, 0}},
         {{0xC000, {255, 0, 0}},
          {0x0700, {0, 255, 0}},
          {0x0001, {0, 0, 255}},
          {0x4401, {85, 146, 255}}}},
        {"32-bit 11-11-10",
         {52, 32, kBitFields, false, {0xFFE00000, 0x001FFC00, 0x000003FF, 0}},
         {{0xFFE00000, {255, 0, 0}},
          {0x001FFC00, {0, 255, 0}},
          {0x000003FF, {0, 0, 255}},
          {0x80000600, {128, 0, 128}}}},
        {"16-bit 5-6-5",
         {40, 16, kBitFields, false, {0xF800, 0x07E0, 0x001F, 0}},
         {{0x07E0, {0, 255, 0}}, {0x8410, {132, 130, 132}}}},
        {"16-bit without red",
         {40, 16, kBitFields, false, {0, 0x00FF, 0xFF00, 0}},
         {{0xFFFF, {0, 255, 255}}, {0x8001, {0, 1, 128}}}},
        {"red over all 32 bits",
         {40, 32, kBitFields, false, {0xFFFFFFFF, 0, 0, 0}},
         {{0xFFFFFFFF, {255, 0, 0}}, {0x80000000, {128, 0, 0}}, {0x00800000, {0, 0, 0}}}},
        {"V5, an alpha mask over every channel",
         {124, 32, kBitFields, false, {0xFF0000, 0xFF00, 0xFF, 0xFFFFFFFF}},
         {{0x00123456, {0x12, 0x34, 0x56}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stored;
        std::vector<Rgb> expected;
        for (const auto& [value, colour] : c.pixels) {
            if (c.format.bits == 16)
                fixtures::Put16(stored, value);
            else
                fixtures::Put32(stored, value);
            expected.push_back(colour);
        }
        const int w = static_cast<int>(c.pixels.size());
        stored.resize((stored.size() + 3) / 4 * 4, '\0');
        int lw = 0, lh = 0;
        EXPECT_EQ(Load(Write("fields.bmp", fixtures::BmpFile(c.format, w, 1, stored)), lw, lh),
                  Rgba(expected));
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(Loader, ReadsRunLengthEncodedBmps) {
    const Rgb R = kColours[0], G = kColours[1], B = kColours[2], W = kColours[3], K = kColours[4],
              Y = kColours[5];
    // Bottom-up: two runs; an odd absolute run with its pad byte and a run; one run, end.
    const Bytes rle8("\x02\x05\x02\x04\x00\x00"
                     "\x00\x03\x01\x02\x03\x00\x01\x04\x00\x00"
                     "\x04\x00\x00\x01",
                     20);
    // The same rows in nibbles; a run alternates its two nibbles.
    const Bytes rle4("\x02\x55\x02\x44\x00\x00"
                     "\x00\x04\x12\x34\x00\x00"
                     "\x04\x01\x00\x01",
                     16);
    struct Case {
        const char* name;
        BmpFormat format;
        Bytes data;
        std::vector<Rgb> top;
    } cases[] = {
        {"RLE8", {40, 8, kRle8}, rle8, {R, R, R, R}},
        {"RLE4", {40, 4, kRle4}, rle4, {R, G, R, G}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        const auto bytes = Load(Write("rle.bmp", BuildBmp(c.format, 4, 3, c.data)), w, h);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 3);
        std::vector<Rgb> expected = c.top;
        expected.insert(expected.end(), {G, B, W, K, Y, Y, K, K});
        EXPECT_EQ(bytes, Rgba(expected));
    }
}

TEST(Bitmap, DrawClipsToTheTargetAndSizingRefusesWhatItCannotHold) {
    TBitmap source, target;
    source.SetSize(3, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            source.ScanLine(r)[c] = 0x10 * r + c + 1;
    target.SetSize(3, 3);
    target.Draw(-1, 2, source);
    target.Draw(2, -1, source);
    const std::uint32_t expected[3][3] = {{0, 0, 0x11}, {0, 0, 0}, {2, 3, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(target.ScanLine(r)[c], expected[r][c]) << r << "," << c;
    EXPECT_THROW(target.ScanLine(3), EInvalidGraphic);

    EXPECT_THROW(target.SetSize(-1, 5), EInvalidGraphic);
    EXPECT_THROW(target.SetSize(1 << 15, (1 << 13) + 1), EInvalidGraphic); // past 2^28 pixels
    EXPECT_THROW(target.SetSize(INT_MAX, INT_MAX), EInvalidGraphic);
    EXPECT_EQ(target.Width(), 3); // left as it was
    EXPECT_EQ(target.ScanLine(0)[2], 0x11u);
}

#ifdef LUMORA_JPEG_FIXTURES
// JPEG files are made with libjpeg's compressor, compared with its own decoder.
Bytes EncodeJpeg(int w, int h, int components, J_COLOR_SPACE space,
                 const std::vector<unsigned char>& pixels, const fixtures::JpegTweak& tweak = {}) {
    return fixtures::EncodeJpeg(w, h, components, space, pixels, 90, tweak);
}

// libjpeg's own RGB decode with the settings the loader asks for, as RGBA bytes.
std::vector<unsigned char> ReferenceDecode(const Bytes& data) {
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_RGB;
    d.dct_method = JDCT_ISLOW;
    d.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&d);
    std::vector<unsigned char> rgb(d.output_width * d.output_height * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = &rgb[d.output_scanline * d.output_width * 3];
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        out.insert(out.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    return out;
}

int MaxDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    EXPECT_EQ(a.size(), b.size());
    int worst = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// A smooth colour picture whose size is no multiple of the 16-pixel blocks.
constexpr int kJw = 37, kJh = 23;
std::vector<unsigned char> Picture(int components) {
    std::vector<unsigned char> px;
    for (int y = 0; y < kJh; ++y)
        for (int x = 0; x < kJw; ++x) {
            const unsigned char v[3] = {static_cast<unsigned char>(x * 255 / kJw),
                                        static_cast<unsigned char>(y * 255 / kJh),
                                        static_cast<unsigned char>(200 - x * 3)};
            px.insert(px.end(), v, v + components);
        }
    return px;
}

TEST_F(Loader, DecodesJpegsAsLibjpegDoes) {
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {
        {"baseline", EncodeJpeg(kJw, kJh, 3, JCS_RGB, Picture(3))},
        {"progressive", EncodeJpeg(kJw, kJh, 3, JCS_RGB, Picture(3),
                                   [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); })},
        {"greyscale", EncodeJpeg(kJw, kJh, 1, JCS_GRAYSCALE, Picture(1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        const auto bytes = Load(Write("p.jpg", c.data), w, h);
        EXPECT_EQ(w, kJw);
        EXPECT_EQ(h, kJh);
        EXPECT_LE(MaxDifference(bytes, ReferenceDecode(c.data)), 1);
    }
    // And the picture itself, top row first, not just a faithful copy of the decoder.
    int w = 0, h = 0;
    const auto bytes = Load(Write("p.jpg", cases[0].data), w, h);
    std::vector<unsigned char> original;
    const auto px = Picture(3);
    for (std::size_t i = 0; i < px.size(); i += 3)
        original.insert(original.end(), {px[i], px[i + 1], px[i + 2], 255});
    EXPECT_LE(MaxDifference(bytes, original), 24);
}

TEST_F(Loader, ConvertsCmykAndYcckJpegsToRgb) {
    // Stored values of one flat colour; Adobe's marker means they are inverted.
    const unsigned char stored[4] = {200, 100, 40, 220};
    std::vector<unsigned char> px;
    for (int i = 0; i < 16 * 16; ++i)
        px.insert(px.end(), stored, stored + 4);
    auto scale = [](int a, int b) { return static_cast<unsigned char>((a * b + 127) / 255); };
    const Rgb inverted{scale(200, 220), scale(100, 220), scale(40, 220)};
    const Rgb plain{scale(55, 35), scale(155, 35), scale(215, 35)};
    auto withQuality100 = [](J_COLOR_SPACE space, bool adobe) {
        return [=](jpeg_compress_struct& c) {
            jpeg_set_quality(&c, 100, TRUE);
            jpeg_set_colorspace(&c, space);
            c.write_Adobe_marker = adobe;
        };
    };
    struct Case {
        const char* name;
        Bytes data;
        Rgb expected;
    } cases[] = {
        {"Adobe CMYK", EncodeJpeg(16, 16, 4, JCS_CMYK, px, withQuality100(JCS_CMYK, true)),
         inverted},
        {"Adobe YCCK", EncodeJpeg(16, 16, 4, JCS_CMYK, px, withQuality100(JCS_YCCK, true)),
         inverted},
        {"CMYK without the marker",
         EncodeJpeg(16, 16, 4, JCS_CMYK, px, withQuality100(JCS_CMYK, false)), plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        const auto bytes = Load(Write("k.jpg", c.data), w, h);
        EXPECT_EQ(w, 16);
        EXPECT_LE(MaxDifference(bytes, Rgba(std::vector<Rgb>(16 * 16, c.expected))), 3);
    }
}

TEST_F(Loader, ChoosesTheJpegDecoderByExtensionInAnyCase) {
    const Bytes jpeg = EncodeJpeg(kJw, kJh, 3, JCS_RGB, Picture(3));
    for (const char* name : {"photo.JPG", "photo.jpe", "photo.Jpeg", "a.b.jpg"}) {
        SCOPED_TRACE(name);
        int w = 0, h = 0;
        EXPECT_FALSE(Load(Write(name, jpeg), w, h).empty());
        EXPECT_EQ(w, kJw);
    }
    // Anything else goes to the bitmap reader, whatever the content.
    ExpectRefused(Write("photo.jpgx", jpeg));
    ExpectRefused(Write("photo", jpeg));
}

#endif

TEST_F(Loader, MissingFileNamesItInTheMessage) {
    const fs::path cwd = fs::current_path();
    fs::current_path(fs::u8path(dir_));
    int w = -7, h = -9;
    EXPECT_EQ(WczytajTeksture("tekstura1.bmp", w, h), nullptr);
    fs::current_path(cwd);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -9);
    EXPECT_EQ(messages_, std::vector<String>{"Brak pliku tekstury tekstura1.bmp"});
    ExpectRefused(dir_ + "/missing.jpg");
}

#ifdef LUMORA_JPEG_FIXTURES
// Beside the box, one line on stderr says where the loader looked and why it found nothing.
TEST_F(Loader, SaysOnStderrWhichPathItTriedAndWhy) {
    fs::create_directory(dir_ + "/folder.bmp");
    fs::create_directory(dir_ + "/folder.jpg");
    BmpFormat rgb24{40, 24, kRgb};
    Bytes huge = BuildBmp(rgb24);
    Patch32(huge, 18, 100000);
    Patch32(huge, 22, 100000);
    struct Case {
        String name;
        const char* reason;
    } cases[] = {
        {"missing.bmp", "nie ma takiego pliku"},
        {"missing.jpg", "nie ma takiego pliku"},
        {"folder.bmp", "to nie jest zwykły plik"},
        {"folder.jpg", "to nie jest zwykły plik"},
        {"text.bmp", "dekoder go odrzucił (not a BMP file)"},
        {"text.jpg", "dekoder go odrzucił (Not a JPEG file: starts with 0x68 0x65)"},
        {"huge.bmp", "obraz jest za duży (image too large)"},
    };
    Write("text.bmp", "hello, world: this is not a picture");
    Write("text.jpg", "hello, world");
    Write("huge.bmp", huge);
    // A name relative to the current folder is reported with its full path.
    const fs::path cwd = fs::current_path();
    fs::current_path(fs::u8path(dir_));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        lines_.clear();
        int w = 0, h = 0;
        EXPECT_EQ(WczytajTeksture(c.name, w, h), nullptr);
        EXPECT_EQ(lines_, std::vector<String>{"Nie wczytano tekstury " + dir_ + "/" + c.name +
                                              ": " + c.reason});
        EXPECT_EQ(messages_, std::vector<String>{"Brak pliku tekstury " + c.name});
    }
    fs::current_path(cwd);
}

#endif

TEST_F(Loader, ReadsATextureRelativeToTheCurrentDirectory) {
    Write("tekstura2.bmp", BuildBmp({40, 24, kRgb}));
    const fs::path cwd = fs::current_path();
    fs::current_path(fs::u8path(dir_));
    int w = 0, h = 0;
    unsigned int* buffer = WczytajTeksture("tekstura2.bmp", w, h);
    fs::current_path(cwd);
    EXPECT_NE(buffer, nullptr);
    EXPECT_EQ(w, kW);
    delete[] buffer;
}

// Files whose header lies or claims a huge size are refused from the header, before any
// pixel memory is taken.
TEST_F(Loader, RefusesBrokenAndLyingBmps) {
    const BmpFormat rgb24{40, 24, kRgb};
    const Bytes good = BuildBmp(rgb24);
    auto withHeader = [&](std::size_t at, unsigned value, BmpFormat v) {
        Bytes b = BuildBmp(v);
        Patch32(b, at, value);
        return b;
    };
    auto withSize = [&](unsigned w, unsigned h) {
        Bytes b = good;
        Patch32(b, 18, w);
        Patch32(b, 22, h);
        return b;
    };
    auto withMasks = [](int bits, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return BuildBmp({40, bits, kBitFields, false, {r, g, b, 0}});
    };
    auto palette = [](BmpFormat v, std::size_t at, unsigned value) {
        Bytes b = BuildBmp(v);
        Patch32(b, at, value);
        return b;
    };
    const BmpFormat sixteenColours{40, 8, kRgb, false, {}, 16};
    auto rle8 = [](bool topDown) {
        const Bytes data("\x04\x00\x00\x00\x04\x00\x00\x00\x04\x00\x00\x01", 12);
        return BuildBmp({40, 8, kRle8, topDown}, 4, 3, data);
    };
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {
        {"empty", ""},
        {"text", "hello, world"},
        {"file header only", good.substr(0, 14)},
        {"truncated info header", good.substr(0, 30)},
        {"last row cut short", good.substr(0, good.size() - 1)},
        {"pixel offset past the end", withHeader(10, 1u << 20, rgb24)},
        {"unknown header size 64", withHeader(14, 64, rgb24)},
        {"width 0", withHeader(18, 0, rgb24)},
        {"negative width", withHeader(18, static_cast<unsigned>(-9), rgb24)},
        {"height 0", withHeader(22, 0, rgb24)},
        {"height INT_MIN", withHeader(22, 0x80000000u, rgb24)},
        {"bit count 2", withHeader(28, 2, rgb24)}, // and BI_RGB
        {"BI_JPEG", withHeader(30, 4, rgb24)},
        {"BI_ALPHABITFIELDS", withHeader(30, 6, {40, 32, kRgb})},
        {"bit fields on 24 bits", withHeader(30, kBitFields, rgb24)},
        {"RLE8 on 24 bits", withHeader(30, kRle8, rgb24)},
        {"top-down RLE8", rle8(true)},
        // Masks that are not one run of bits each within the pixel, or that share bits.
        {"green and red overlap", withMasks(16, 0xF800, 0x0FE0, 0x001F)},
        {"red in two runs", withMasks(32, 0xFF0000FF, 0x0000FF00, 0x00FF0000)},
        {"green in two runs", withMasks(16, 0xF800, 0x0500, 0x001F)},
        {"red outside a 16-bit pixel", withMasks(16, 0x001F0000, 0x07E0, 0x001F)},
        // Palettes of more colours than the bit count allows, or running into the pixels.
        {"8-bit, 257 colours", BuildBmp({40, 8, kRgb, false, {}, 257})},
        {"8-bit, 2^30 colours", palette({40, 8, kRgb}, 46, 1u << 30)},
        {"4-bit, 17 colours", BuildBmp({40, 4, kRgb, false, {}, 17})},
        {"16 colours stored, 256 claimed", palette(sixteenColours, 46, 256)},
        {"16 colours stored, 0 (all 256) claimed", palette(sixteenColours, 46, 0)},
        {"core 8-bit, pixels inside the palette", palette({12, 8, kRgb}, 10, 14 + 12 + 255 * 3)},
        // Past the pixel cap; and within it, but with none of its rows there.
        {"100000 x 100000", withSize(100000, 100000)},
        {"16000 x 16000, rows missing", withSize(16000, 16000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(Write("bad.bmp", c.data));
    }
    // The RLE file itself is sound.
    int w = 0, h = 0;
    EXPECT_FALSE(Load(Write("rle.bmp", rle8(false)), w, h).empty());
}

TEST_F(Loader, RefusesRlePixelsOutsideThePalette) {
    // Two palette entries, a run of index 5.
    Bytes b = BuildBmp({40, 8, kRle8}, 2, 1, Bytes("\x02\x05\x00\x01", 4));
    Patch32(b, 46, 2);
    ExpectRefused(Write("palette.bmp", b));
}

#ifdef LUMORA_JPEG_FIXTURES
// Patches the size in a JPEG's frame header, whatever its coding (SOF0 to SOF15).
Bytes WithFrameSize(Bytes data, unsigned w, unsigned h) {
    for (std::size_t i = 2; i + 8 < data.size();) {
        const unsigned char marker = data[i + 1];
        const std::size_t length = (static_cast<unsigned char>(data[i + 2]) << 8) |
                                   static_cast<unsigned char>(data[i + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            data[i + 5] = static_cast<char>(h >> 8);
            data[i + 6] = static_cast<char>(h);
            data[i + 7] = static_cast<char>(w >> 8);
            data[i + 8] = static_cast<char>(w);
            return data;
        }
        i += 2 + length;
    }
    ADD_FAILURE() << "no frame header";
    return data;
}

TEST_F(Loader, RefusesBrokenAndLyingJpegs) {
    const Bytes good = EncodeJpeg(kJw, kJh, 3, JCS_RGB, Picture(3));
    const Bytes progressive =
        EncodeJpeg(kJw, kJh, 3, JCS_RGB, Picture(3),
                   [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); });
    // A valid progression of 379 scans: the DC of all three components, then every AC
    // coefficient of each, first its upper bits and then its last.
    static std::vector<jpeg_scan_info> manyScans;
    manyScans.push_back({3, {0, 1, 2}, 0, 0, 0, 0});
    for (int al : {1, 0})
        for (int comp = 0; comp < 3; ++comp)
            for (int k = 1; k < 64; ++k)
                manyScans.push_back({1, {comp}, k, k, al == 1 ? 0 : 1, al});
    const Bytes tooManyScans =
        EncodeJpeg(kJw, kJh, 3, JCS_RGB, Picture(3), [](jpeg_compress_struct& c) {
            c.scan_info = manyScans.data();
            c.num_scans = static_cast<int>(manyScans.size());
        });
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {
        {"empty", ""},
        {"not a JPEG", "GIF89a, or anything else"},
        {"header cut short", good.substr(0, 40)},
        {"65000 x 65000, past the pixel cap", WithFrameSize(good, 65000, 65000)},
        {"16000 x 16000 in a few hundred bytes", WithFrameSize(good, 16000, 16000)},
        {"progressive 16000 x 16000", WithFrameSize(progressive, 16000, 16000)},
        {"379 scans", tooManyScans},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(Write("bad.jpg", c.data));
    }
}

TEST_F(Loader, AcceptsATruncatedJpegThatStillDecodes) {
    const int w0 = 64, h0 = 64;
    std::vector<unsigned char> px;
    for (int i = 0; i < w0 * h0 * 3; ++i)
        px.push_back(static_cast<unsigned char>((i * 7) % 251));
    const Bytes full = EncodeJpeg(w0, h0, 3, JCS_RGB, px);
    int w = 0, h = 0;
    const auto whole = Load(Write("full.jpg", full), w, h);
    const auto half = Load(Write("half.jpg", full.substr(0, full.size() / 2)), w, h);
    ASSERT_EQ(half.size(), whole.size());
    // The rows whose data is there come out as in the whole file.
    const std::size_t topRows = 8 * w0 * 4;
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + topRows, half.begin()));
    EXPECT_TRUE(messages_.empty());
}

#endif
} // namespace

#ifdef LUMORA_JPEG_FIXTURES

// Files found by the fuzzer (fuzz/), and the shapes next to them: a small file must not make
// the loader decode a huge image. Images up to 2^22 pixels are cheap and always decoded.
namespace {

Bytes JpegSegment(unsigned char marker, const Bytes& body) {
    Bytes s{'\xFF', static_cast<char>(marker)};
    s += static_cast<char>((body.size() + 2) >> 8);
    s += static_cast<char>((body.size() + 2) & 0xFF);
    return s + body;
}

// A progressive w x h file of three components: a small one (1 x 1 sampling) and two at full
// size (4 x 4), the small one's DC scan first. Its data is zero bits (a DC difference of 0,
// one bit a block) for the small component's blocks or, with `dataForAll`, for as many
// blocks as the three have; every later scan is a header only, which libjpeg decodes as
// zeros: the DC scans of the two large components, then AC scans over them in turn.
Bytes HandMadeProgressive(int w, int h, int scans, bool dataForAll) {
    Bytes f("\xFF\xD8", 2);
    f += JpegSegment(0xDB, Bytes(1, '\0') + Bytes(64, '\x01'));
    Bytes frame{8,
                static_cast<char>(h >> 8),
                static_cast<char>(h & 0xFF),
                static_cast<char>(w >> 8),
                static_cast<char>(w & 0xFF),
                3};
    frame += Bytes("\x01\x11\x00\x02\x44\x00\x03\x44\x00", 9);
    f += JpegSegment(0xC2, frame);
    // One code of one bit in each table: DC category 0, and AC end of band.
    const Bytes oneCode = Bytes("\x01", 1) + Bytes(15, '\0') + Bytes(1, '\0');
    f += JpegSegment(0xC4, Bytes(1, '\x00') + oneCode);
    f += JpegSegment(0xC4, Bytes(1, '\x10') + oneCode);
    auto blocksOf = [](int pixels) { return (pixels + 7) / 8; };
    const long long small = static_cast<long long>(blocksOf((w + 3) / 4)) * blocksOf((h + 3) / 4);
    const long long all = small + 2LL * blocksOf(w) * blocksOf(h);
    f += JpegSegment(0xDA, Bytes("\x01\x01\x00\x00\x00\x00", 6));
    f += Bytes(static_cast<std::size_t>(((dataForAll ? all : small) + 7) / 8), '\0');
    for (int i = 1; i < scans; ++i) {
        const char component = static_cast<char>(2 + i % 2);
        f += JpegSegment(0xDA, i < 3 ? Bytes{1, component, 0, 0, 0, 0}
                                     : Bytes{1, component, 0, 1, 63, 0});
    }
    return f + Bytes("\xFF\xD9", 2);
}

// The reason TJPEGImage gives for refusing the file, empty when it decodes it.
String JpegRefusal(const String& path) {
    try {
        TJPEGImage image;
        image.LoadFromFile(path);
        return "";
    } catch (const EInvalidGraphic& e) {
        return e.what();
    }
}

std::vector<unsigned char> SmallPicture() {
    std::vector<unsigned char> px;
    for (int i = 0; i < 16 * 16; ++i)
        px.insert(px.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                             static_cast<unsigned char>(i * 7)});
    return px;
}

auto Arithmetic = [](jpeg_compress_struct& c) { c.arith_code = TRUE; };

TEST_F(Loader, DecodesArithmeticCodedJpegs) {
    const Bytes sequential = EncodeJpeg(kJw, kJh, 3, JCS_RGB, Picture(3), Arithmetic);
    const Bytes progressive =
        EncodeJpeg(kJw, kJh, 3, JCS_RGB, Picture(3), [](jpeg_compress_struct& c) {
            c.arith_code = TRUE;
            jpeg_simple_progression(&c);
        });
    for (const Bytes* data : {&sequential, &progressive}) {
        int w = 0, h = 0;
        const auto bytes = Load(Write("a.jpg", *data), w, h);
        EXPECT_EQ(w, kJw);
        EXPECT_EQ(h, kJh);
        EXPECT_LE(MaxDifference(bytes, ReferenceDecode(*data)), 1);
    }
}

TEST_F(Loader, RefusesASmallFileClaimingAHugeImage) {
    // The fuzzer's find: 155 bytes of RLE8 claiming 63760 x 1958, decoded in 1.8 s (11 s
    // under the sanitizers); and the same with RLE4. An end of bitmap at once leaves every
    // pixel out.
    const Bytes endOfBitmap("\x00\x01", 2);
    const Bytes arithmetic = EncodeJpeg(16, 16, 3, JCS_RGB, SmallPicture(), Arithmetic);
    struct Case {
        const char* name;
        Bytes data;
        const char* extension;
    } cases[] = {
        {"RLE8 3000 x 2000", BuildBmp({40, 8, kRle8}, 3000, 2000, endOfBitmap), ".bmp"},
        {"RLE4 2048 x 2049", BuildBmp({40, 4, kRle4}, 2048, 2049, endOfBitmap), ".bmp"},
        // Arithmetic coding has no Huffman floor: a few hundred bytes for 2^22 + 2048 pixels.
        {"arithmetic 2048 x 2049", WithFrameSize(arithmetic, 2048, 2049), ".jpg"},
        // Only the first scan's component was counted against the file size: a file of 2 KB
        // passed as 4000 x 4000 pixels, and with 250 scans took most of a second.
        {"progressive, the small component's scan first", HandMadeProgressive(4000, 4000, 3, false),
         ".jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const String path = Write(String("huge") + c.extension, c.data);
        ExpectRefused(path);
        if (c.extension == String(".jpg")) {
            EXPECT_NE(JpegRefusal(path).find("file too short for its image size"), String::npos);
        }
    }

    // Up to 2^22 pixels the same files are decoded: the pixels left out are colour 0.
    messages_.clear();
    int w = 0, h = 0;
    const auto rle =
        Load(Write("rle.bmp", BuildBmp({40, 4, kRle4}, 2048, 2048, endOfBitmap)), w, h);
    ASSERT_EQ(rle.size(), 2048u * 2048 * 4);
    EXPECT_EQ(std::vector<unsigned char>(rle.begin(), rle.begin() + 4), Rgba({kColours[0]}));
    EXPECT_EQ(std::vector<unsigned char>(rle.end() - 4, rle.end()), Rgba({kColours[0]}));
    EXPECT_FALSE(Load(Write("a.jpg", WithFrameSize(arithmetic, 2048, 2048)), w, h).empty());
    EXPECT_EQ(w, 2048);
    // A large RLE8 file that has a run for every pixel.
    Bytes runs;
    for (int row = 0; row < 2000; ++row) {
        for (int left = 2100; left > 0; left -= 255)
            runs += {static_cast<char>(std::min(left, 255)), static_cast<char>(row % 6)};
        runs += Bytes("\x00\x00", 2);
    }
    runs.back() = '\x01'; // the end of bitmap
    const auto full = Load(Write("full.bmp", BuildBmp({40, 8, kRle8}, 2100, 2000, runs)), w, h);
    ASSERT_EQ(full.size(), 2100u * 2000 * 4);
    EXPECT_EQ(std::vector<unsigned char>(full.begin(), full.begin() + 4),
              Rgba({kColours[1999 % 6]})); // the top row is the last one stored
    EXPECT_TRUE(messages_.empty());
}

TEST_F(Loader, AllowsFewerScansForALargerImage) {
    // 4000 x 4000 with its data there: 2^26 block visits allow 130 scans.
    const String large = Write("large.jpg", HandMadeProgressive(4000, 4000, 140, true));
    EXPECT_NE(JpegRefusal(large).find("too many scans"), String::npos);
    // A small image keeps its 250.
    int w = 0, h = 0;
    EXPECT_FALSE(Load(Write("small.jpg", HandMadeProgressive(64, 64, 240, true)), w, h).empty());
    EXPECT_EQ(w, 64);
}

} // namespace

// The loader takes the decoders' own memory over instead of copying it: the texture must still
// be, byte for byte, libjpeg's RGB decode with 255 after every pixel, and the exact values of a
// BMP whose channels are 8 bits wide, in any order. The image has every channel value, not
// only the 0 and 255 of the other tests, and rows that need padding.
TEST_F(Loader, TakesTheDecodedPixelsOverExactly) {
    constexpr int w = 131, h = 45;
    std::vector<unsigned char> rgb, grey, expected;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char p[3] = {static_cast<unsigned char>(x * 37 + y * 11),
                                        static_cast<unsigned char>(x * 5 + y * 53),
                                        static_cast<unsigned char>((x ^ y) * 7)};
            rgb.insert(rgb.end(), p, p + 3);
            grey.push_back(p[0]);
            expected.insert(expected.end(), {p[0], p[1], p[2], 255});
        }

    const auto sampling = [](int h0, int v0) {
        return [h0, v0](jpeg_compress_struct& c) {
            c.comp_info[0].h_samp_factor = h0;
            c.comp_info[0].v_samp_factor = v0;
        };
    };
    const struct {
        const char* name;
        Bytes data;
    } jpegs[] = {
        {"4:2:0", EncodeJpeg(w, h, 3, JCS_RGB, rgb)},
        {"4:2:2", EncodeJpeg(w, h, 3, JCS_RGB, rgb, sampling(2, 1))},
        {"4:4:4", EncodeJpeg(w, h, 3, JCS_RGB, rgb, sampling(1, 1))},
        {"progressive", EncodeJpeg(w, h, 3, JCS_RGB, rgb,
                                   [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); })},
        {"greyscale", EncodeJpeg(w, h, 1, JCS_GRAYSCALE, grey)},
    };
    for (const auto& c : jpegs) {
        SCOPED_TRACE(c.name);
        int lw = 0, lh = 0;
        const String path = Write("exact.jpg", c.data);
        const auto reference = ReferenceDecode(c.data);
        EXPECT_EQ(MaxDifference(Load(path, lw, lh), reference), 0);
        // The decoder's rows drawn onto a bitmap are the same colours.
        TJPEGImage image;
        image.LoadFromFile(path);
        TBitmap bitmap;
        bitmap.SetSize(w, h);
        bitmap.Draw(0, 0, image);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &reference[(static_cast<std::size_t>(y) * w + x) * 4];
                wrong +=
                    bitmap.ScanLine(y)[x] != ((std::uint32_t{p[0]} << 16) | (p[1] << 8) | p[2]);
            }
        EXPECT_EQ(wrong, 0);
    }

    const struct {
        BmpVariant variant;
        int order[3]; // where red, green and blue sit in a stored pixel
    } bmps[] = {
        {{"24-bit", {40, 24, kRgb}}, {2, 1, 0}},
        {{"24-bit top-down", {40, 24, kRgb, true}}, {2, 1, 0}},
        {{"32-bit", {40, 32, kRgb}}, {2, 1, 0}},
        {{"32-bit, red lowest", {40, 32, kBitFields, false, {0xFF, 0xFF00, 0xFF0000, 0}}},
         {0, 1, 2}},
    };
    for (const auto& b : bmps) {
        SCOPED_TRACE(b.variant.name);
        const int size = b.variant.format.bits / 8;
        const int rowBytes = (w * size + 3) / 4 * 4;
        Bytes stored;
        for (int i = 0; i < h; ++i) {
            const int y = b.variant.format.topDown ? i : h - 1 - i;
            Bytes row(rowBytes, '\0');
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 3; ++k)
                    row[x * size + b.order[k]] =
                        static_cast<char>(rgb[(static_cast<std::size_t>(y) * w + x) * 3 + k]);
            stored += row;
        }
        int lw = 0, lh = 0;
        EXPECT_EQ(Load(Write("exact.bmp", BuildBmp(b.variant.format, w, h, stored)), lw, lh),
                  expected);
    }
}
#endif
