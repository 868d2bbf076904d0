// Texture loading: WczytajTeksture on a 4096 x 4096 photo-like JPEG (baseline and progressive)
// against plain libjpeg-turbo decoding of the same file in the same process, and on a
// 4096 x 4096 24-bit BMP against reading the file into memory plus one pass that turns it into
// the same RGBA pixels. The images are made here, from a procedural landscape with sensor
// grain, and kept in the working folder between runs; before timing, each floor's pixels are
// checked against the loader's. The machine is shared, so each benchmark times the floor and
// the loader in turn, in rotating order, and reports both and their ratio: a change of load
// during a repetition weighs on both alike. For a JPEG it also times libjpeg decoding into
// RGBA, which shows what the texture's 4 bytes a pixel cost by themselves.
// Usage: bench_textures [benchmark flags]   (run it in the folder that is to hold the images)
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "JpegFiles.h"
#include "Noise.h"
#include "Teksturowanie.h"

namespace {

using fixtures::Fbm;
using fixtures::Lattice;

constexpr int kSize = 4096;
// The version of the images below: a file from another version is made again.
const char* const kBaseline = "foto4096_v2_baseline.jpg";
const char* const kProgressive = "foto4096_v2_progressive.jpg";
const char* const kBmp = "foto4096_v2.bmp";

// ---- The photo-like image -----------------------------------------------------------------

unsigned char Clamp(double v) {
    return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v + 0.5));
}

// A landscape: a sky with clouds and a sun, hills with grass and rock textures, a house with
// hard edges, and grain on everything, so that it compresses as a photograph does.
std::vector<unsigned char> Photo() {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y) {
        const double v = static_cast<double>(y) / kSize;
        unsigned char* p = rgb.data() + static_cast<std::size_t>(y) * kSize * 3;
        for (int x = 0; x < kSize; ++x, p += 3) {
            const double u = static_cast<double>(x) / kSize;
            const double horizon = 0.45 + 0.12 * Fbm(u * 3, 0.5, 7, 4);
            double r, g, b;
            if (v < horizon) {
                const double cloud = Fbm(u * 6, v * 12, 11, 5);
                const double c = cloud > 0.5 ? std::min(1.0, (cloud - 0.5) * 4) : 0;
                r = 90 + 80 * v + 165 * c;
                g = 140 + 60 * v + 115 * c;
                b = 220 + 20 * v + 35 * c;
                const double dx = u - 0.78, dy = v - 0.15;
                if (dx * dx + dy * dy < 0.0025)
                    r = 255, g = 245, b = 200;
            } else {
                const double depth = (v - horizon) / (1 - horizon);
                const double grass = Fbm(u * 40 * (1 + depth), v * 80, 23, 5);
                const double rock = Fbm(u * 10, v * 10, 31, 4);
                const bool stone = rock > 0.62;
                r = stone ? 120 + 90 * grass : 40 + 70 * grass + 40 * depth;
                g = stone ? 115 + 85 * grass : 90 + 110 * grass;
                b = stone ? 105 + 80 * grass : 30 + 40 * grass;
            }
            if (u > 0.2 && u < 0.34 && v > 0.42 && v < 0.58) {
                const bool window = std::fmod(u * 100, 3.5) < 1.5 && std::fmod(v * 100, 5) < 2;
                r = window ? 40 : 170, g = window ? 60 : 50, b = window ? 90 : 40;
            }
            const double grain = (Lattice(x, y, 99) - 0.5) * 14;
            p[0] = Clamp(r + grain);
            p[1] = Clamp(g + grain * 0.9);
            p[2] = Clamp(b + grain * 1.1);
        }
    }
    return rgb;
}

bool Exists(const char* name) {
    struct stat s;
    return stat(name, &s) == 0 && s.st_size > 0;
}

bool WriteJpeg(const char* name, const std::vector<unsigned char>& rgb, bool progressive) {
    const auto tweak = [progressive](jpeg_compress_struct& c) {
        if (progressive)
            jpeg_simple_progression(&c);
    };
    return fixtures::WriteFile(name,
                               fixtures::EncodeJpeg(kSize, kSize, 3, JCS_RGB, rgb, 90, tweak));
}

// Bottom-up, 24 bits, blue green red; a 4096-pixel row needs no padding.
bool WriteBmp(const char* name, const std::vector<unsigned char>& rgb) {
    const fixtures::BmpFormat format;
    const auto pixel = [&](int x, int y) {
        const unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * kSize + x) * 3;
        return fixtures::Rgb{p[0], p[1], p[2]};
    };
    const fixtures::Bytes rows = fixtures::BmpRows(format, kSize, kSize, nullptr, pixel);
    return fixtures::WriteFile(name, fixtures::BmpFile(format, kSize, kSize, rows));
}

bool MakeImages() {
    if (Exists(kBaseline) && Exists(kProgressive) && Exists(kBmp))
        return true;
    std::fprintf(stderr, "bench_textures: making the %d x %d images\n", kSize, kSize);
    const std::vector<unsigned char> rgb = Photo();
    return WriteJpeg(kBaseline, rgb, false) && WriteJpeg(kProgressive, rgb, true) &&
           WriteBmp(kBmp, rgb);
}

// ---- The floors -----------------------------------------------------------------------------

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char[]> pixels;
};

// libjpeg-turbo with its defaults (the accurate integer transform, smooth upsampling), into
// 24-bit RGB; or, for comparison, into the texture's 32-bit layout.
template <J_COLOR_SPACE Space> Image DecodeJpeg(const char* name) {
    Image out;
    std::FILE* f = std::fopen(name, "rb");
    if (!f)
        return out;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = Space;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride =
        static_cast<std::size_t>(cinfo.output_width) * (Space == JCS_RGB ? 3 : 4);
    out.pixels.reset(new unsigned char[stride * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[8];
        const JDIMENSION n = std::min<JDIMENSION>(8, cinfo.output_height - cinfo.output_scanline);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = out.pixels.get() + stride * (cinfo.output_scanline + i);
        jpeg_read_scanlines(&cinfo, rows, n);
    }
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return out;
}

// The whole file read into memory, then one pass: the bottom-up BGR rows become RGBA, top row
// first, as the loader gives them.
Image ReadBmp(const char* name) {
    Image out;
    std::FILE* f = std::fopen(name, "rb");
    if (!f)
        return out;
    struct stat s;
    fstat(fileno(f), &s);
    const std::size_t size = static_cast<std::size_t>(s.st_size);
    std::unique_ptr<unsigned char[]> file(new unsigned char[size]);
    const bool read = std::fread(file.get(), 1, size, f) == size;
    std::fclose(f);
    if (!read || size < 54)
        return out;
    const auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) |
                                          (file[at + 3] << 24));
    };
    const std::uint32_t offset = le32(10);
    const int w = static_cast<int>(le32(18)), h = static_cast<int>(le32(22));
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    if (offset + stride * h > size)
        return out;
    out.pixels.reset(new unsigned char[static_cast<std::size_t>(w) * h * 4]);
    for (int y = 0; y < h; ++y) {
        const unsigned char* in = file.get() + offset + stride * (h - 1 - y);
        unsigned char* o = out.pixels.get() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, in += 3, o += 4) {
            o[0] = in[2];
            o[1] = in[1];
            o[2] = in[0];
            o[3] = 255;
        }
    }
    out.width = w;
    out.height = h;
    return out;
}

// ---- Checks and benchmarks ------------------------------------------------------------------

bool SameAsLoader(const char* name, const Image& floor, int channels) {
    int w = 0, h = 0;
    std::unique_ptr<unsigned int[]> loaded(WczytajTeksture(name, w, h));
    if (!loaded || w != floor.width || h != floor.height) {
        std::fprintf(stderr, "bench_textures: %s: the loader gave %d x %d, the floor %d x %d\n",
                     name, w, h, floor.width, floor.height);
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(loaded.get());
    const std::size_t count = static_cast<std::size_t>(w) * h;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* f = floor.pixels.get() + i * channels;
        const unsigned char* l = bytes + i * 4;
        if (l[0] != f[0] || l[1] != f[1] || l[2] != f[2] || l[3] != 255) {
            std::fprintf(stderr, "bench_textures: %s: pixel %zu differs from the floor's\n", name,
                         i);
            return false;
        }
    }
    return true;
}

using Clock = std::chrono::steady_clock;

double LoaderMs(const char* name) {
    const auto start = Clock::now();
    int w = 0, h = 0;
    std::unique_ptr<unsigned int[]> pixels(WczytajTeksture(name, w, h));
    benchmark::DoNotOptimize(pixels.get());
    if (!pixels)
        return -1;
    pixels.reset();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <Image (*Read)(const char*)> double FloorMs(const char* name) {
    const auto start = Clock::now();
    Image image = Read(name);
    benchmark::DoNotOptimize(image.pixels.get());
    if (!image.pixels)
        return -1;
    image.pixels.reset();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Times the loader and its floor (and, for a JPEG, libjpeg decoding into RGBA) in turn, the
// order rotating from one iteration to the next.
void Compare(benchmark::State& state, const char* name, double (*floor)(const char*),
             double (*floorRgba)(const char*)) {
    double (*const runs[3])(const char*) = {floor, LoaderMs, floorRgba};
    const int count = floorRgba ? 3 : 2;
    double total[3] = {0, 0, 0};
    int first = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const int k = (first + i) % count;
            const double ms = runs[k](name);
            if (ms < 0) {
                state.SkipWithError("a file could not be read");
                return;
            }
            total[k] += ms;
        }
        first = (first + 1) % count;
    }
    using benchmark::Counter;
    state.counters["floor_ms"] = Counter(total[0], Counter::kAvgIterations);
    state.counters["loader_ms"] = Counter(total[1], Counter::kAvgIterations);
    state.counters["ratio"] = total[1] / total[0];
    if (floorRgba) {
        state.counters["rgba_ms"] = Counter(total[2], Counter::kAvgIterations);
        state.counters["ratio_rgba"] = total[1] / total[2];
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!MakeImages()) {
        std::fprintf(stderr, "bench_textures: cannot write the images here\n");
        return 1;
    }
    if (!SameAsLoader(kBaseline, DecodeJpeg<JCS_RGB>(kBaseline), 3) ||
        !SameAsLoader(kProgressive, DecodeJpeg<JCS_RGB>(kProgressive), 3) ||
        !SameAsLoader(kBmp, ReadBmp(kBmp), 4))
        return 1;
    struct Case {
        const char* label;
        const char* file;
        bool jpeg;
    };
    for (const Case& c : {Case{"jpeg_baseline", kBaseline, true},
                          Case{"jpeg_progressive", kProgressive, true}, Case{"bmp", kBmp, false}})
        benchmark::RegisterBenchmark(c.label, Compare, c.file,
                                     c.jpeg ? FloorMs<DecodeJpeg<JCS_RGB>> : FloorMs<ReadBmp>,
                                     c.jpeg ? FloorMs<DecodeJpeg<JCS_EXT_RGBA>> : nullptr)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
