// Primitive assembly.
#include "Assembly.h"

#include <cmath>

namespace gl11 {

namespace {

class Assembler {
  public:
    Assembler(const Context& c, const std::vector<GpuVertex>& in, Assembled& out)
        : c_(c), in_(in), out_(out), flat_(c.shadeModel == GL_FLAT),
          filled_(c.polygonMode[0] == GL_FILL && c.polygonMode[1] == GL_FILL) {}

    void Points() { out_.points.insert(out_.points.end(), in_.begin(), in_.end()); }
    void Segment(size_t a, size_t b, size_t provoking) {
        out_.lines.push_back(Take(a, provoking, false));
        out_.lines.push_back(Take(b, provoking, false));
    }
    // A polygon of `n` vertices given by their indices, with its flat-shading vertex.
    void Face(const size_t* index, size_t n, size_t provoking);

  private:
    GpuVertex Take(size_t i, size_t provoking, bool backColors) const;
    bool FrontFacing(const size_t* index, size_t n) const;

    const Context& c_;
    const std::vector<GpuVertex>& in_;
    Assembled& out_;
    const bool flat_, filled_;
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

bool Assembler::FrontFacing(const size_t* index, size_t n) const {
    // Twice the signed area in normalised device coordinates: positive counter-clockwise.
    double area = 0;
    for (size_t k = 0; k < n; ++k) {
        const Vec4& p = in_[index[k]].position;
        const Vec4& q = in_[index[(k + 1) % n]].position;
        const double pw = p[3] != 0 ? p[3] : 1e-30, qw = q[3] != 0 ? q[3] : 1e-30;
        area += (p[0] / pw) * (q[1] / qw) - (q[0] / qw) * (p[1] / pw);
    }
    return (area > 0) == (c_.frontFace == GL_CCW);
}

void Assembler::Face(const size_t* index, size_t n, size_t provoking) {
    GLenum mode = GL_FILL;
    bool back = false;
    if (!filled_) {
        back = !FrontFacing(index, n);
        if (c_.switches.cullFace &&
            (c_.cullFace == GL_FRONT_AND_BACK || c_.cullFace == (back ? GL_BACK : GL_FRONT)))
            return;
        mode = c_.polygonMode[back ? 1 : 0];
    }
    // GLES chooses the face's colours for filled triangles; lines and points are front-facing
    // to it, so they take the back colours here.
    const bool backColors = back && c_.lighting.enabled && c_.lighting.twoSide;
    switch (mode) {
    case GL_FILL:
        if (n == 4) {
            // A quad is split along the diagonal from its second vertex to its fourth.
            for (size_t k : {0, 1, 3, 1, 2, 3})
                out_.triangles.push_back(Take(index[k], provoking, false));
            return;
        }
        for (size_t k = 1; k + 1 < n; ++k)
            for (size_t j : {size_t{0}, k, k + 1})
                out_.triangles.push_back(Take(index[j], provoking, false));
        return;
    case GL_LINE:
        for (size_t k = 0; k < n; ++k) {
            out_.lines.push_back(Take(index[k], provoking, backColors));
            out_.lines.push_back(Take(index[(k + 1) % n], provoking, backColors));
        }
        return;
    default: // GL_POINT
        for (size_t k = 0; k < n; ++k)
            out_.points.push_back(Take(index[k], provoking, backColors));
        return;
    }
}

} // namespace

void Assemble(const Context& c, GLenum primitive, const std::vector<GpuVertex>& in,
              Assembled& out) {
    Assembler a(c, in, out);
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
            a.Face(f, 4, i + 3);
        }
        break;
    case GL_QUAD_STRIP:
        for (size_t i = 0; i + 3 < n; i += 2) {
            const size_t f[4] = {i, i + 1, i + 3, i + 2};
            a.Face(f, 4, i + 3);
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

} // namespace gl11
