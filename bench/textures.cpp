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

#include "Teksturowanie.h"

namespace {

constexpr int kSize = 4096;
// The version of the images below: a file from another version is made again.
const char* const kBaseline = "foto4096_v1_baseline.jpg";
const char* const kProgressive = "foto4096_v1_progressive.jpg";
const char* const kBmp = "foto4096_v1.bmp";

// ---- The photo-like image -----------------------------------------------------------------

float Lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Noise(float x, float y, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(x0, y0, seed), b = Lattice(x0 + 1, y0, seed);
    const float c = Lattice(x0, y0 + 1, seed), d = Lattice(x0 + 1, y0 + 1, seed);
    const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, amplitude = 0.5f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Noise(x, y, seed + static_cast<std::uint32_t>(i));
        x *= 2.03f;
        y *= 2.03f;
        amplitude *= 0.5f;
    }
    return sum;
}

unsigned char Clamp(float v) {
    return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v + 0.5f));
}

// A landscape: a sky with clouds and a sun, hills with grass and rock textures, a house with
// hard edges, and grain on everything, so that it compresses as a photograph does.
std::vector<unsigned char> Photo() {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y) {
        const float v = static_cast<float>(y) / kSize;
        unsigned char* p = rgb.data() + static_cast<std::size_t>(y) * kSize * 3;
        for (int x = 0; x < kSize; ++x, p += 3) {
            const float u = static_cast<float>(x) / kSize;
            const float horizon = 0.45f + 0.12f * Fbm(u * 3, 0.5f, 7, 4);
            float r, g, b;
            if (v < horizon) {
                const float cloud = Fbm(u * 6, v * 12, 11, 5);
                const float c = cloud > 0.5f ? std::min(1.0f, (cloud - 0.5f) * 4) : 0;
                r = 90 + 80 * v + 165 * c;
                g = 140 + 60 * v + 115 * c;
                b = 220 + 20 * v + 35 * c;
                const float dx = u - 0.78f, dy = v - 0.15f;
                if (dx * dx + dy * dy < 0.0025f)
                    r = 255, g = 245, b = 200;
            } else {
                const float depth = (v - horizon) / (1 - horizon);
                const float grass = Fbm(u * 40 * (1 + depth), v * 80, 23, 5);
                const float rock = Fbm(u * 10, v * 10, 31, 4);
                const bool stone = rock > 0.62f;
                r = stone ? 120 + 90 * grass : 40 + 70 * grass + 40 * depth;
                g = stone ? 115 + 85 * grass : 90 + 110 * grass;
                b = stone ? 105 + 80 * grass : 30 + 40 * grass;
            }
            if (u > 0.2f && u < 0.34f && v > 0.42f && v < 0.58f) {
                const bool window = std::fmod(u * 100, 3.5f) < 1.5f && std::fmod(v * 100, 5) < 2;
                r = window ? 40 : 170, g = window ? 60 : 50, b = window ? 90 : 40;
            }
            const float grain = (Lattice(x, y, 99) - 0.5f) * 14;
            p[0] = Clamp(r + grain);
            p[1] = Clamp(g + grain * 0.9f);
            p[2] = Clamp(b + grain * 1.1f);
        }
    }
    return rgb;
}

bool Exists(const char* name) {
    struct stat s;
    return stat(name, &s) == 0 && s.st_size > 0;
}

bool WriteJpeg(const char* name, const std::vector<unsigned char>& rgb, bool progressive) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = kSize;
    cinfo.image_height = kSize;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb.data()) +
                       static_cast<std::size_t>(cinfo.next_scanline) * kSize * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

void Le(unsigned char* p, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Bottom-up, 24 bits, blue green red; a 4096-pixel row needs no padding.
bool WriteBmp(const char* name, const std::vector<unsigned char>& rgb) {
    const std::uint32_t data = static_cast<std::uint32_t>(rgb.size());
    unsigned char h[54] = {'B', 'M'};
    Le(h + 2, 54 + data, 4);
    Le(h + 10, 54, 4);
    Le(h + 14, 40, 4);
    Le(h + 18, kSize, 4);
    Le(h + 22, kSize, 4);
    Le(h + 26, 1, 2);
    Le(h + 28, 24, 2);
    Le(h + 34, data, 4);
    std::FILE* f = std::fopen(name, "wb");
    if (!f)
        return false;
    std::fwrite(h, 1, sizeof h, f);
    std::vector<unsigned char> row(static_cast<std::size_t>(kSize) * 3);
    for (int y = kSize - 1; y >= 0; --y) {
        const unsigned char* in = rgb.data() + static_cast<std::size_t>(y) * kSize * 3;
        for (int x = 0; x < kSize; ++x) {
            row[x * 3] = in[x * 3 + 2];
            row[x * 3 + 1] = in[x * 3 + 1];
            row[x * 3 + 2] = in[x * 3];
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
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
