// The texture loader's bytes, as a digest a file, so that two builds can be compared: the web
// and windows layers have the native build write the files and both builds read them. The
// web build's lines must be the same; the Windows build decodes JPEG files with the system's
// codecs, so there its BMP files' lines must be.
//   loader_digest write DIR   writes the sample files into DIR (a build with libjpeg)
//   loader_digest DIR         one line a file of DIR, in name order: its size and digest, or
//                             the loader's fault
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ImageFiles.h"
#ifdef LUMORA_JPEG_FIXTURES
#include "JpegFiles.h"
#endif
#include "Noise.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

namespace {

using fixtures::Bytes;

constexpr int kWidth = 61, kHeight = 37; // odd sizes: partial blocks and padded rows

#ifdef LUMORA_JPEG_FIXTURES
std::vector<unsigned char> Picture(int components) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < components; ++c)
                pixels.push_back(static_cast<unsigned char>(
                    255 * fixtures::Fbm(x / 9.0, y / 9.0, 7u + static_cast<unsigned>(c))));
    return pixels;
}
#endif

fixtures::Rgb Colour(int x, int y) {
    const auto v = [&](unsigned seed) {
        return static_cast<unsigned char>(255 * fixtures::Fbm(x / 7.0, y / 7.0, seed));
    };
    return {v(1), v(2), v(3)};
}

int Write(const std::string& dir) {
    struct File {
        const char* name;
        Bytes data;
    };
    const auto bmp = [](fixtures::BmpFormat f) {
        const auto index = [](int x, int y) { return (x * 3 + y * 5) % 16; };
        const auto palette = [](int i) {
            return fixtures::Rgb{static_cast<unsigned char>(i * 16),
                                 static_cast<unsigned char>(255 - i * 8),
                                 static_cast<unsigned char>(i * 5)};
        };
        return fixtures::BmpFile(f, kWidth, kHeight,
                                 fixtures::BmpRows(f, kWidth, kHeight, index, Colour), palette);
    };
    fixtures::BmpFormat indexed;
    indexed.bits = 4;
    fixtures::BmpFormat fields;
    fields.bits = 16;
    fields.compression = fixtures::kBitFields;
    fields.masks[0] = 0xF800;
    fields.masks[1] = 0x07E0;
    fields.masks[2] = 0x001F;
    fixtures::BmpFormat topDown;
    topDown.bits = 32;
    topDown.topDown = true;
#ifdef LUMORA_JPEG_FIXTURES
    const auto progressive = [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); };
    const auto arithmetic = [](jpeg_compress_struct& c) { c.arith_code = TRUE; };
    const auto full = [](jpeg_compress_struct& c) {
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    };
#endif
    const File files[] = {
        {"bmp-24.bmp", bmp(fixtures::BmpFormat{})},
        {"bmp-4-indexed.bmp", bmp(indexed)},
        {"bmp-16-fields.bmp", bmp(fields)},
        {"bmp-32-top-down.bmp", bmp(topDown)},
#ifdef LUMORA_JPEG_FIXTURES
        {"jpeg-baseline.jpg", fixtures::EncodeJpeg(kWidth, kHeight, 3, JCS_RGB, Picture(3), 85)},
        {"jpeg-444.jpg", fixtures::EncodeJpeg(kWidth, kHeight, 3, JCS_RGB, Picture(3), 95, full)},
        {"jpeg-progressive.jpg",
         fixtures::EncodeJpeg(kWidth, kHeight, 3, JCS_RGB, Picture(3), 75, progressive)},
        {"jpeg-arithmetic.jpg",
         fixtures::EncodeJpeg(kWidth, kHeight, 3, JCS_RGB, Picture(3), 75, arithmetic)},
        {"jpeg-grey.jpg", fixtures::EncodeJpeg(kWidth, kHeight, 1, JCS_GRAYSCALE, Picture(1), 80)},
        {"jpeg-cmyk.jpg", fixtures::EncodeJpeg(kWidth, kHeight, 4, JCS_CMYK, Picture(4), 80)},
        {"jpeg-truncated.jpg",
         fixtures::EncodeJpeg(kWidth, kHeight, 3, JCS_RGB, Picture(3), 85).substr(0, 900)},
#endif
        {"not-an-image.bmp", "BM this is text"},
    };
    for (const File& f : files)
        if (!fixtures::WriteFile(dir + "/" + f.name, f.data)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), f.name);
            return 1;
        }
    return 0;
}

// FNV-1a, 64 bits: enough to tell two decodes apart.
std::uint64_t Digest(const unsigned char* bytes, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

int Read(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::unique_ptr<TGraphic> image;
        if (ExtractFileExt(name) == ".jpg")
            image = std::make_unique<TJPEGImage>();
        else
            image = std::make_unique<TBitmap>();
        try {
            image->LoadFromFile(dir + "/" + name);
        } catch (const EInvalidGraphic& e) {
            std::printf("%s refused (%d)\n", name.c_str(), static_cast<int>(e.Fault()));
            continue;
        }
        const int w = image->Width(), h = image->Height();
        std::unique_ptr<unsigned int[]> rgba(image->ReleaseRgba());
        std::printf("%s %dx%d %016llx\n", name.c_str(), w, h,
                    static_cast<unsigned long long>(
                        Digest(reinterpret_cast<const unsigned char*>(rgba.get()),
                               static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "write")
        return Write(argv[2]);
    if (argc == 2)
        return Read(argv[1]);
    std::fprintf(stderr, "usage: loader_digest write DIR | loader_digest DIR\n");
    return 2;
}
