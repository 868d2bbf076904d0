// The largest JPEG the loader takes: as many pixels as its cap allows, in a progressive file,
// which keeps all its coefficients while it decodes (512 MiB here, beside the 1 GiB texture).
// Some seconds and 1.5 GiB: built outside the sanitizer build.
#include "Teksturowanie.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "JpegFiles.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/PlatformState.h"

namespace {

constexpr int kSide = 16384;
static_assert(static_cast<long long>(kSide) * kSide == MaxGraphicPixels, "the cap's square");

// Squares of 64 pixels, dark and light: little data, and corners that tell the image apart
// from a flat one.
unsigned char Square(int x, int y) {
    return ((x / 64 + y / 64) & 1) ? 200 : 40;
}

TEST(JpegLimit, AProgressiveFileOfAsManyPixelsAsTheCapAllowsDecodes) {
    std::string file;
    {
        std::vector<unsigned char> grey(static_cast<std::size_t>(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                grey[static_cast<std::size_t>(y) * kSide + x] = Square(x, y);
        file = fixtures::EncodeJpeg(kSide, kSide, 1, JCS_GRAYSCALE, grey, 75,
                                    [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); });
    }
    char pattern[] = "/tmp/test_jpeg_limit.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/cap.jpg";
    ASSERT_TRUE(fixtures::WriteFile(path, file));
    file.clear();

    std::vector<String> messages;
    SetDialogSink([&](const DialogRequest& r) { messages.push_back(r.Text); });
    int w = 0, h = 0;
    unsigned int* texture = WczytajTeksture(path, w, h);
    ResetPlatformState();
    std::filesystem::remove_all(pattern);

    ASSERT_NE(texture, nullptr) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(w, kSide);
    EXPECT_EQ(h, kSide);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(texture);
    const int corners[][2] = {{0, 0}, {64, 0}, {kSide - 1, 0}, {kSide - 1, kSide - 1}};
    for (const auto& [x, y] : corners) {
        const unsigned char* p = bytes + (static_cast<std::size_t>(y) * kSide + x) * 4;
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_NEAR(p[0], Square(x, y), 8);
        EXPECT_EQ(p[1], p[0]);
        EXPECT_EQ(p[2], p[0]);
        EXPECT_EQ(p[3], 255);
    }
    delete[] texture;
}

} // namespace
