// The gl11 layer against Mesa's own fixed-function pipeline: every scene of Scenes.inc drawn
// by both, read back as the framework reads a frame and compared pixel by pixel, and a fixed
// sequence of calls answering the same state queries on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FrameFile.h"
#include "Offscreen.h"
#include "Scenes.h"

namespace {

// Per-vertex lighting is computed the same way on both sides, and the rasteriser is llvmpipe on
// both: what differs is rounding in the vertex stage, and where a point or an edge falls when
// its position is a hair from a pixel's boundary. So every channel agrees within a couple of
// steps, but for a few pixels that one side covers and the other does not.
constexpr int kChannelTolerance = 2;    // steps of 255
constexpr double kOutlierShare = 0.001; // pixels with a channel off by more: 0.1 % (48 pixels)
constexpr double kMeanTolerance = 0.25; // mean absolute difference per channel

// Smooth noise in 0..1: a lattice of hashed values, blended across each cell, at four scales.
double Noise(double x, double y, unsigned seed) {
    auto lattice = [seed](int i, int j) {
        unsigned h = static_cast<unsigned>(i) * 374761393u + static_cast<unsigned>(j) * 668265263u +
                     seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<double>((h ^ (h >> 16)) & 0xffffu) / 65535.0;
    };
    double sum = 0, weight = 0, amplitude = 1;
    for (int octave = 0; octave < 4; ++octave, x *= 2, y *= 2, amplitude /= 2) {
        const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
        const double fx = x - i, fy = y - j;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double top = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * sx;
        const double bottom = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * sx;
        sum += amplitude * (top + (bottom - top) * sy);
        weight += amplitude;
    }
    return sum / weight;
}

// kostka's three textures in miniature, RGBA with the top row first: noise in three tints,
// one of them not square.
std::vector<TestImage> Textures() {
    std::vector<TestImage> images;
    const int sizes[3][2] = {{64, 64}, {64, 64}, {32, 64}};
    const double tint[3][3] = {{1, 0.5, 0.25}, {0.3, 1, 0.5}, {0.4, 0.6, 1}};
    for (int t = 0; t < 3; ++t) {
        TestImage image{sizes[t][0], sizes[t][1], {}};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const double n = Noise(x / 9.0, y / 9.0, 40u + static_cast<unsigned>(t));
                const bool stripe = (x / 8 + y / 8) % 2 == 0;
                for (int c = 0; c < 3; ++c)
                    image.rgba.push_back(static_cast<unsigned char>(
                        std::clamp(255 * tint[t][c] * (stripe ? n : 1 - n * 0.6), 0.0, 255.0)));
                image.rgba.push_back(255);
            }
        images.push_back(std::move(image));
    }
    return images;
}

struct Difference {
    int worst = 0;
    double mean = 0;
    double outliers = 0; // share of pixels off by more than kChannelTolerance
};

Difference Compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    Difference d;
    long long sum = 0, outliers = 0;
    for (size_t p = 0; p + 2 < a.size(); p += 3) {
        int pixelWorst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(a[p + c] - b[p + c]);
            sum += diff;
            pixelWorst = std::max(pixelWorst, diff);
        }
        d.worst = std::max(d.worst, pixelWorst);
        outliers += pixelWorst > kChannelTolerance;
    }
    d.mean = static_cast<double>(sum) / static_cast<double>(a.size());
    d.outliers = static_cast<double>(outliers) / static_cast<double>(a.size() / 3);
    return d;
}

class Gl11Test : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // llvmpipe's threads cost more in hand-offs than these small frames gain.
        setenv("LP_NUM_THREADS", "0", 0);
    }

    void SetUp() override {
        if (!offscreen_.Failure().empty()) {
            if (std::getenv("CI"))
                FAIL() << "no offscreen OpenGL: " << offscreen_.Failure();
            GTEST_SKIP() << "no offscreen OpenGL: " << offscreen_.Failure();
        }
    }

    // Runs `f` with a fresh context of the kind current.
    template <class F> auto With(Offscreen::Kind kind, F f) {
        EXPECT_TRUE(offscreen_.Start(kind)) << offscreen_.Failure();
        auto result = f();
        offscreen_.Stop();
        return result;
    }

    Offscreen offscreen_;
};

TEST_F(Gl11Test, ScenesMatchMesasFixedFunctionPipeline) {
    const std::vector<TestImage> textures = Textures();
    const auto& mesaScenes = mesa::Scenes();
    const auto& layerScenes = layer::Scenes();
    ASSERT_EQ(mesaScenes.size(), layerScenes.size());
    std::printf("tolerance: channels within %d, but for at most %.1f %% of the pixels; mean "
                "difference <= %.2f\n",
                kChannelTolerance, kOutlierShare * 100, kMeanTolerance);
    std::printf("| scene | worst | mean | pixels off by more |\n|---|---:|---:|---:|\n");
    for (size_t i = 0; i < mesaScenes.size(); ++i) {
        const std::string& name = mesaScenes[i].name;
        const auto expected = With(Offscreen::Kind::MesaFixedFunction, [&] {
            mesaScenes[i].draw(textures);
            return mesa::ReadFrame();
        });
        const auto drawn = With(Offscreen::Kind::Gl11OnGles, [&] {
            layerScenes[i].draw(textures);
            return layer::ReadFrame();
        });
        const Difference d = Compare(expected, drawn);
        std::printf("| %s | %d | %.3f | %.2f %% |\n", name.c_str(), d.worst, d.mean,
                    d.outliers * 100);
        const bool ok = d.mean <= kMeanTolerance && d.outliers <= kOutlierShare;
        EXPECT_TRUE(ok) << name << ": worst " << d.worst << ", mean " << d.mean << ", "
                        << d.outliers * 100 << " % of pixels off by more than "
                        << kChannelTolerance;
        if (!ok || std::getenv("GL11_FRAMES")) {
            WriteFrame("gl11-" + name + "-mesa.ppm", kFrameWidth, kFrameHeight, expected);
            WriteFrame("gl11-" + name + "-layer.ppm", kFrameWidth, kFrameHeight, drawn);
        }
    }
    std::fflush(stdout);
}

TEST_F(Gl11Test, StateQueriesAnswerAsMesa) {
    const StateReport expected =
        With(Offscreen::Kind::MesaFixedFunction, [] { return mesa::QueryState(); });
    const StateReport answered =
        With(Offscreen::Kind::Gl11OnGles, [] { return layer::QueryState(); });
    ASSERT_EQ(expected.size(), answered.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(answered[i].second, expected[i].second,
                    1e-5 * std::max(1.0, std::fabs(expected[i].second)))
            << expected[i].first;
}

} // namespace
