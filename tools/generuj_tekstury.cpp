// Writes the cube's three sample textures, "tekstura1.bmp" to "tekstura3.bmp", into a folder:
// 24-bit BMP files, 512 x 512, reddish wood, green marble and blue tiles. Each carries its
// number drawn large, an arrow pointing up and a yellow top-left corner, so that one can see
// a face is upright and not mirrored. The output is the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "Noise.h"

namespace {

using fixtures::Fbm;
using fixtures::Lattice;

constexpr int kSize = 512;
constexpr double kPi = 3.14159265358979323846;

struct Colour {
    double r, g, b; // 0..255
};

Colour Mix(const Colour& a, const Colour& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double Clamp01(double x) {
    return std::min(1.0, std::max(0.0, x));
}

// Backgrounds, at u, v in 0..1 with v = 0 the top edge.
Colour Wood(double u, double v) {
    const double bend = Fbm(u * 3, v * 3, 11) * 2.2;
    const double dist = std::hypot(u - 0.1, (v + 0.6) * 0.35) * 24 + bend;
    const double ring = std::pow(0.5 + 0.5 * std::sin(dist * 2 * kPi / 2.0), 3);
    const double grain = Fbm(u * 40, v * 4, 12);
    const Colour light{232, 120, 48}, dark{150, 44, 20};
    return Mix(Mix(light, dark, ring * 0.8), dark, (grain - 0.5) * 0.5 + 0.1);
}

Colour Marble(double u, double v) {
    const double turbulence = Fbm(u * 4, v * 4, 21) * 6;
    const double vein = std::pow(std::abs(std::sin((u * 3 + v * 2) * kPi + turbulence)), 0.35);
    const double cloud = Fbm(u * 6 + 5, v * 6, 22);
    const Colour deep{18, 92, 48}, pale{120, 210, 150};
    return Mix(Mix(pale, deep, vein), Colour{40, 140, 80}, cloud * 0.4);
}

Colour Tiles(double u, double v) {
    const double tiles = 4;
    const double tu = u * tiles, tv = v * tiles;
    const int iu = static_cast<int>(tu), iv = static_cast<int>(tv);
    const double fu = tu - iu, fv = tv - iv;
    const double edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
    const double shade = 0.75 + 0.5 * Lattice(iu, iv, 31);
    // Light from the top-left: brighter along the tile's top and left bevels.
    const double bevel = edge < 0.08 ? ((fu < 0.08 || fv < 0.08) ? 1.25 : 0.7) : 1.0;
    const double speckle = 0.85 + 0.3 * Fbm(u * 30, v * 30, 32);
    const Colour tile{36 * shade, 100 * shade, 215 * shade};
    const Colour glaze = Mix(tile, Colour{150, 200, 255}, Clamp01((1 - fv) * 0.35 - 0.1));
    if (edge < 0.025)
        return {30, 36, 60}; // grout
    const double k = bevel * speckle;
    return {std::min(255.0, glaze.r * k), std::min(255.0, glaze.g * k),
            std::min(255.0, glaze.b * k)};
}

struct Point {
    double x, y;
};

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = Clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy));
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

using Stroke = std::vector<Point>;

// An arc of an ellipse, angles in degrees clockwise from +x (y grows downwards).
void Arc(Stroke& s, Point centre, double rx, double ry, double from, double to) {
    const int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * kPi / 180;
        s.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
}

// The digit's strokes in a box of 0..1 both ways.
std::vector<Stroke> Digit(int digit) {
    std::vector<Stroke> strokes;
    if (digit == 1) {
        strokes.push_back({{0.18, 0.3}, {0.58, 0.04}, {0.58, 0.96}});
        strokes.push_back({{0.22, 0.96}, {0.9, 0.96}});
    } else if (digit == 2) {
        Stroke s;
        Arc(s, {0.5, 0.3}, 0.36, 0.26, 165, 380);
        s.push_back({0.1, 0.96});
        s.push_back({0.92, 0.96});
        strokes.push_back(s);
    } else {
        Stroke upper, lower;
        Arc(upper, {0.48, 0.27}, 0.34, 0.23, 200, 450);
        Arc(lower, {0.48, 0.72}, 0.38, 0.25, 270, 520);
        strokes.push_back(upper);
        strokes.push_back(lower);
    }
    return strokes;
}

double StrokesDistance(const std::vector<Stroke>& strokes, Point p) {
    double best = 1e9;
    for (const Stroke& s : strokes)
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            best = std::min(best, SegmentDistance(p, s[i], s[i + 1]));
    return best;
}

// Signed distance to a convex polygon given clockwise on screen; negative inside.
double PolygonDistance(const std::vector<Point>& poly, Point p) {
    double d = -1e9;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        const double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
        d = std::max(d, ((p.x - a.x) * ey - (p.y - a.y) * ex) / len);
    }
    return d;
}

// Everything drawn on top, in pixels: the digit, the arrow and the corner.
struct Marks {
    std::vector<Stroke> digit;
    double digitHalfWidth = 26;
    Stroke shaft{{430, 400}, {430, 170}};
    double shaftHalfWidth = 16;
    std::vector<Point> head{{430, 60}, {485, 175}, {375, 175}};
    std::vector<Point> corner{{0, 0}, {120, 0}, {0, 120}};
};

Marks MakeMarks(int digit) {
    Marks m;
    // The digit's box: left of the arrow, most of the height.
    const double left = 70, top = 90, width = 250, height = 340;
    for (Stroke s : Digit(digit)) {
        for (Point& p : s)
            p = {left + p.x * width, top + p.y * height};
        m.digit.push_back(s);
    }
    return m;
}

// Coverage of a shape from its distance to the pixel centre, one pixel of soft edge.
double Cover(double distance) {
    return Clamp01(0.5 - distance);
}

Colour Paint(const Marks& m, Colour c, Point p) {
    const Colour ink{250, 246, 236}, shadow{20, 16, 24}, corner{255, 222, 40};
    const Point s{p.x - 7, p.y - 7}; // shadow down and right
    const double shadowShape =
        std::min({StrokesDistance(m.digit, s) - m.digitHalfWidth,
                  SegmentDistance(s, m.shaft[0], m.shaft[1]) - m.shaftHalfWidth,
                  PolygonDistance(m.head, s)});
    c = Mix(c, shadow, 0.55 * Clamp01(0.5 - shadowShape / 4));
    const double outline = std::min({StrokesDistance(m.digit, p) - m.digitHalfWidth,
                                     SegmentDistance(p, m.shaft[0], m.shaft[1]) - m.shaftHalfWidth,
                                     PolygonDistance(m.head, p)});
    c = Mix(c, shadow, Cover(outline - 4));
    c = Mix(c, ink, Cover(outline));
    const double cornerShape = PolygonDistance(m.corner, p);
    c = Mix(c, shadow, Cover(cornerShape - 5));
    c = Mix(c, corner, Cover(cornerShape));
    return c;
}

bool WriteTexture(const std::string& path, int digit, Colour (*background)(double, double)) {
    const Marks marks = MakeMarks(digit);
    const fixtures::BmpFormat format; // 24 bits, bottom-up: the usual layout
    const auto pixel = [&](int x, int y) {
        const Point p{x + 0.5, y + 0.5};
        const Colour c = Paint(marks, background(p.x / kSize, p.y / kSize), p);
        const auto byte = [](double channel) {
            return static_cast<unsigned char>(std::lround(std::min(255.0, std::max(0.0, channel))));
        };
        return fixtures::Rgb{byte(c.r), byte(c.g), byte(c.b)};
    };
    const fixtures::Bytes rows = fixtures::BmpRows(format, kSize, kSize, nullptr, pixel);
    return fixtures::WriteFile(path, fixtures::BmpFile(format, kSize, kSize, rows));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    Colour (*const backgrounds[3])(double, double) = {Wood, Marble, Tiles};
    for (int i = 0; i < 3; ++i) {
        const std::string path = folder + "/tekstura" + std::to_string(i + 1) + ".bmp";
        if (!WriteTexture(path, i + 1, backgrounds[i])) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
