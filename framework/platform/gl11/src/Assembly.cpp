// Primitive assembly.
#include "Assembly.h"

#include <cmath>

#include "NearClip.h"

namespace gl11 {

namespace {

bool NeedsClipping(const std::vector<GpuVertex>& vertices) {
    for (const GpuVertex& v : vertices) {
        const Vec4& p = v.position;
        if (std::fabs(p[0]) > p[3] || std::fabs(p[1]) > p[3] || std::fabs(p[2]) > p[3])
            return true;
    }
    return false;
}

class Assembler {
  public:
    Assembler(const Context& c, GLenum primitive, const std::vector<GpuVertex>& in, Assembled& out)
        : c_(c), in_(in), out_(out), flat_(c.shadeModel == GL_FLAT),
          filled_(c.polygonMode[0] == GL_FILL && c.polygonMode[1] == GL_FILL),
          quadsSecondDiagonal_(!filled_ || (primitive == GL_QUADS && NeedsClipping(in))) {}

    void Points() { out_.points.insert(out_.points.end(), in_.begin(), in_.end()); }
    void Segment(size_t a, size_t b, size_t provoking) {
        EmitSegment(Take(a, provoking, false), Take(b, provoking, false));
    }
    // A polygon of `n` vertices given by their indices, with its flat-shading vertex; a quad
    // is split along its diagonal from the first vertex or (secondDiagonal) from the second.
    void Face(const size_t* index, size_t n, size_t provoking, bool secondDiagonal = false);
    // OpenGL leaves the diagonal a quad is split along to the implementation; the layer splits
    // as Mesa does, so that its frames match Linux's. Mesa splits a quad of GL_QUADS from its
    // first vertex to its third, unless it is drawn as lines or points, or the primitive has
    // a vertex outside the view volume and goes through Mesa's clipper: then from the second
    // to the fourth.
    bool QuadsSecondDiagonal() const { return quadsSecondDiagonal_; }

  private:
    // A triangle of a polygon, with the edges of it that are the polygon's own.
    struct PolygonTriangle {
        size_t v[3];
        bool outline[3]; // the edges v0-v1, v1-v2, v2-v0
    };
    void Triangle(const PolygonTriangle& t, size_t provoking);
    GpuVertex Take(size_t i, size_t provoking, bool backColors) const;
    // A filled triangle or a segment, with what of it reaches behind the near plane cut off.
    void EmitTriangle(const size_t (&v)[3], size_t provoking);
    void EmitSegment(GpuVertex a, GpuVertex b);
    float Area(size_t a, size_t b, size_t c) const;

    const Context& c_;
    const std::vector<GpuVertex>& in_;
    Assembled& out_;
    const bool flat_, filled_, quadsSecondDiagonal_;
};

GpuVertex Assembler::Take(size_t i, size_t provoking, bool backColors) const {
    GpuVertex v = in_[i];
    const GpuVertex& colors = flat_ ? in_[provoking] : in_[i];
    if (backColors) {
        v.front = v.back = colors.back;
        v.frontSecondary = {colors.backSecondary[0], colors.backSecondary[1],
                            colors.backSecondary[2], v.frontSecondary[3]};
    } else if (flat_) {
        v.front = colors.front, v.back = colors.back;
        v.frontSecondary = {colors.frontSecondary[0], colors.frontSecondary[1],
                            colors.frontSecondary[2], v.frontSecondary[3]};
        v.backSecondary = colors.backSecondary;
    }
    return v;
}

void Assembler::EmitTriangle(const size_t (&v)[3], size_t provoking) {
    const GpuVertex corners[3] = {Take(v[0], provoking, false), Take(v[1], provoking, false),
                                  Take(v[2], provoking, false)};
    if (InsideNear(corners[0]) && InsideNear(corners[1]) && InsideNear(corners[2])) {
        out_.triangles.insert(out_.triangles.end(), corners, corners + 3);
        return;
    }
    const std::vector<GpuVertex> polygon = ClipPolygonToNear({corners, corners + 3});
    for (size_t k = 1; k + 1 < polygon.size(); ++k)
        out_.triangles.insert(out_.triangles.end(), {polygon[0], polygon[k], polygon[k + 1]});
}

void Assembler::EmitSegment(GpuVertex a, GpuVertex b) {
    if (ClipSegmentToNear(a, b)) {
        out_.lines.push_back(a);
        out_.lines.push_back(b);
    }
}

float Assembler::Area(size_t a, size_t b, size_t c) const {
    // Twice the signed area in normalised device coordinates, positive counter-clockwise, in
    // single precision: a polygon that degenerates to a line has none.
    float x[3], y[3];
    const size_t index[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        const Vec4& p = in_[index[k]].position;
        const float w = p[3] != 0 ? p[3] : 1e-30f;
        x[k] = p[0] / w, y[k] = p[1] / w;
    }
    return (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
}

void Assembler::Face(const size_t* index, size_t n, size_t provoking, bool secondDiagonal) {
    // The polygon as triangles, each with the edges of it that are the polygon's own: a fan
    // from the first vertex, or for a quad split along its second diagonal, the two triangles
    // that share the fourth vertex.
    if (n == 4 && secondDiagonal) {
        Triangle({{index[0], index[1], index[3]}, {true, false, true}}, provoking);
        Triangle({{index[1], index[2], index[3]}, {true, true, false}}, provoking);
    } else {
        for (size_t k = 1; k + 1 < n; ++k)
            Triangle({{index[0], index[k], index[k + 1]}, {k == 1, true, k + 2 == n}}, provoking);
    }
}

void Assembler::Triangle(const PolygonTriangle& t, size_t provoking) {
    if (filled_)
        return EmitTriangle(t.v, provoking);
    // Polygons drawn as lines or points are culled and faced triangle by triangle, and draw
    // only their outline's edges and corners.
    const float area = Area(t.v[0], t.v[1], t.v[2]);
    const bool back = (area > 0) != (c_.gles.frontFace == GL_CCW);
    if (c_.gles.cullFace && (area == 0 || c_.gles.cullMode == GL_FRONT_AND_BACK ||
                             c_.gles.cullMode == (back ? GL_BACK : GL_FRONT)))
        return;
    const GLenum mode = c_.polygonMode[back ? 1 : 0];
    if (mode == GL_FILL)
        return EmitTriangle(t.v, provoking);
    // GLES chooses the face's colours for filled triangles; lines and points are front-facing
    // to it, so they take the back colours here.
    const bool backColors = back && c_.lighting.enabled && c_.lighting.twoSide;
    for (int e = 0; e < 3; ++e) {
        if (!t.outline[e])
            continue;
        if (mode == GL_LINE) {
            EmitSegment(Take(t.v[e], provoking, backColors),
                        Take(t.v[(e + 1) % 3], provoking, backColors));
        } else {
            out_.points.push_back(Take(t.v[e], provoking, backColors));
        }
    }
}

} // namespace

void Assemble(const Context& c, GLenum primitive, const std::vector<GpuVertex>& in,
              Assembled& out) {
    out.triangles.clear();
    out.lines.clear();
    out.points.clear();
    Assembler a(c, primitive, in, out);
    const size_t n = in.size();
    switch (primitive) {
    case GL_POINTS:
        a.Points();
        break;
    case GL_LINES:
        for (size_t i = 0; i + 1 < n; i += 2)
            a.Segment(i, i + 1, i + 1);
        break;
    case GL_LINE_STRIP:
    case GL_LINE_LOOP:
        for (size_t i = 0; i + 1 < n; ++i)
            a.Segment(i, i + 1, i + 1);
        if (primitive == GL_LINE_LOOP && n >= 2)
            a.Segment(n - 1, 0, 0);
        break;
    case GL_TRIANGLES:
        for (size_t i = 0; i + 2 < n; i += 3) {
            const size_t f[3] = {i, i + 1, i + 2};
            a.Face(f, 3, i + 2);
        }
        break;
    case GL_TRIANGLE_STRIP:
        for (size_t i = 0; i + 2 < n; ++i) {
            // Every second triangle is taken in the other order, keeping the strip's facing.
            const size_t f[3] = {i % 2 ? i + 1 : i, i % 2 ? i : i + 1, i + 2};
            a.Face(f, 3, i + 2);
        }
        break;
    case GL_TRIANGLE_FAN:
        for (size_t i = 1; i + 1 < n; ++i) {
            const size_t f[3] = {0, i, i + 1};
            a.Face(f, 3, i + 1);
        }
        break;
    case GL_QUADS:
        for (size_t i = 0; i + 3 < n; i += 4) {
            const size_t f[4] = {i, i + 1, i + 2, i + 3};
            a.Face(f, 4, i + 3, a.QuadsSecondDiagonal());
        }
        break;
    case GL_QUAD_STRIP:
        for (size_t i = 0; i + 3 < n; i += 2) {
            // Split, as Mesa splits it, along the diagonal from the strip's vertex i to i + 3.
            const size_t f[4] = {i + 2, i, i + 1, i + 3};
            a.Face(f, 4, i + 3, true);
        }
        break;
    default: // GL_POLYGON
        if (n >= 3) {
            std::vector<size_t> f(n);
            for (size_t i = 0; i < n; ++i)
                f[i] = i;
            a.Face(f.data(), n, 0);
        }
        break;
    }
}

void SnapPoints(std::vector<GpuVertex>& points, float size, const GLint viewport[4]) {
    const bool odd = static_cast<int>(std::lround(size)) % 2 == 1;
    for (GpuVertex& v : points) {
        Vec4& p = v.position;
        if (p[3] <= 0)
            continue; // clipped away
        for (int axis = 0; axis < 2; ++axis) {
            const float origin = static_cast<float>(viewport[axis]);
            const float half = static_cast<float>(viewport[axis + 2]) / 2;
            const float window = (p[axis] / p[3] + 1) * half + origin;
            const float centre = odd ? std::floor(window) + 0.5f : std::floor(window + 0.5f);
            p[axis] = ((centre - origin) / half - 1) * p[3];
        }
    }
}

} // namespace gl11
