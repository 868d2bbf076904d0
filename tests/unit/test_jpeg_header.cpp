// What TJPEGImage refuses from a JPEG file's headers alone, before any decoder sees it: the
// same files, the same reasons on every backend. The files are hand-made: markers, a frame and
// a scan header, with no coded data a decoder would need.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>

#include "ImageFiles.h"
#include "platform/Graphics.h"

namespace {

using fixtures::Bytes;

Bytes Segment(unsigned char marker, const Bytes& body) {
    Bytes s{'\xFF', static_cast<char>(marker)};
    const std::size_t length = body.size() + 2;
    s += static_cast<char>(length >> 8);
    s += static_cast<char>(length & 0xFF);
    return s + body;
}

// A frame of `width` x `height` with one component a sampling byte (0x11: 1 x 1).
Bytes Frame(unsigned char marker, int width, int height,
            std::initializer_list<unsigned char> sampling) {
    Bytes body{8,
               static_cast<char>(height >> 8),
               static_cast<char>(height & 0xFF),
               static_cast<char>(width >> 8),
               static_cast<char>(width & 0xFF),
               static_cast<char>(sampling.size())};
    char id = 1;
    for (const unsigned char s : sampling)
        body += Bytes{id++, static_cast<char>(s), 0};
    return Segment(marker, body);
}

// The header of a scan of the first component, its spectral selection from `start`.
Bytes Scan(unsigned char start) {
    return Segment(0xDA, Bytes{1, 1, 0, static_cast<char>(start), 63, 0});
}

const Bytes kStart("\xFF\xD8", 2);
const Bytes kEnd("\xFF\xD9", 2);

class JpegHeader : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("test_jpeg_header." + std::to_string(random()));
        std::filesystem::create_directory(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The fault and the message TJPEGImage refuses the file with.
    void ExpectRefused(const Bytes& data, const std::string& why, TGraphicFault fault) {
        const std::string path = (dir_ / "a.jpg").u8string();
        ASSERT_TRUE(fixtures::WriteFile(path, data));
        TJPEGImage image;
        try {
            image.LoadFromFile(path);
            ADD_FAILURE() << "decoded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.what(), path + ": " + why);
            EXPECT_EQ(e.Fault(), fault);
        }
        EXPECT_EQ(image.Width(), 0);
    }

    std::filesystem::path dir_;
};

TEST_F(JpegHeader, RefusesWhatItsHeadersGetWrong) {
    const TGraphicFault refused = TGraphicFault::Refused;
    const Bytes small = Frame(0xC0, 16, 16, {0x11});
    struct Case {
        const char* name;
        Bytes data;
        const char* why;
        TGraphicFault fault;
    } cases[] = {
        {"empty", "", "Empty input file", refused},
        {"no JPEG", "GIF89a", "Not a JPEG file: starts with 0x47 0x49", refused},
        {"one byte", "\xFF", "Not a JPEG file: starts with 0xff 0xff", refused},
        {"ends after its start", kStart, "the file ends in its headers", refused},
        {"ends in a segment", kStart + Segment(0xE0, "JFIF").substr(0, 5),
         "the file ends in its headers", refused},
        {"no frame before its end", kStart + kEnd, "JPEG datastream contains no image", refused},
        {"a scan before the frame", kStart + Scan(0), "Invalid JPEG file structure: SOS before SOF",
         refused},
        {"two frames", kStart + small + small + Scan(0),
         "Invalid JPEG file structure: two SOF markers", refused},
        {"a length shorter than itself", kStart + Bytes("\xFF\xE0\x00\x01", 4),
         "Bogus marker length", refused},
        {"a frame longer than its components",
         kStart + Segment(0xC0, Bytes{8, 0, 16, 0, 16, 1, 1, 0x11, 0, 0}) + Scan(0),
         "Bogus marker length", refused},
        {"no height", kStart + Frame(0xC0, 16, 0, {0x11}) + Scan(0),
         "Empty JPEG image (DNL not supported)", refused},
        {"a sampling factor of 0", kStart + Frame(0xC0, 16, 16, {0x10}) + Scan(0),
         "Bogus sampling factors", refused},
        {"a sampling factor of 5", kStart + Frame(0xC0, 16, 16, {0x51}) + Scan(0),
         "Bogus sampling factors", refused},
        {"65000 x 65000, past the pixel cap", kStart + Frame(0xC0, 65000, 65000, {0x11}),
         "image too large", TGraphicFault::TooLarge},
        {"past the pixel cap behind garbage and fill bytes",
         kStart + Bytes("junk\xFF\x00", 6) + Segment(0xFE, "comment") + "\xFF\xFF" +
             Frame(0xC2, 65000, 65000, {0x11}),
         "image too large", TGraphicFault::TooLarge},
        {"4000 x 4000 in a few bytes", kStart + Frame(0xC0, 4000, 4000, {0x11}) + Scan(0) + kEnd,
         "file too short for its image size", refused},
        // The chroma's blocks count too: 500 x 500 luma blocks and 2 x 250 x 250 chroma ones,
        // 375000 blocks at 2 bits call for 93750 bytes; the luma's alone would fit in these.
        {"4:2:0 counting every component",
         kStart + Frame(0xC0, 4000, 4000, {0x22, 0x11, 0x11}) + Scan(0) + Bytes(70000, '\0'),
         "file too short for its image size", refused},
        {"progressive, 4000 x 4000 in a few bytes",
         kStart + Frame(0xC2, 4000, 4000, {0x11}) + Scan(0) + kEnd,
         "file too short for its image size", refused},
        {"progressive with an AC scan first", kStart + Frame(0xC2, 16, 16, {0x11}) + Scan(1),
         "progressive file without a DC scan first", refused},
        {"arithmetic 2048 x 2049 in a few bytes",
         kStart + Frame(0xC9, 2048, 2049, {0x11}) + Scan(0) + kEnd,
         "file too short for its image size", refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.data, c.why, c.fault);
    }
}

} // namespace
