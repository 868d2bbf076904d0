// A timing harness run by hand (never a test): what the layer costs on Mesa's GLES natively, at
// start-up (gluBuild2DMipmaps of kostka-sized images) and per frame (kostka's frame, and a
// display list of a sphere called each frame). Prints the median of many runs, in microseconds.
//     GL11_BUILD_BENCH=ON, then: LP_NUM_THREADS=0 ./gl11_timing
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../tests/Offscreen.h"

namespace {

// Works on its own copy, so the caller's order survives. An even count gives the upper of the two
// middle values: 20 runs give index 10, the 11th smallest. The list must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both times start at the same instant, so total includes calls. Each gets its own median, so the
// two may come from different runs.
struct Timing {
    double calls, total; // microseconds: to make the calls, and to glFinish after them
};

// The median times of `f` over `runs` runs: the calls' own time (the layer's work, and what
// GLES does at once) and the time to glFinish after them (with GLES's drawing).
Timing Time(int runs, const std::function<void()>& f) {
    std::vector<double> calls, totals;
    auto since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    };
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        calls.push_back(since(start));
        // Waits for this run's drawing, so none of it is charged to the next run. The calls' time
        // must be read before this.
        glFinish();
        totals.push_back(since(start));
    }
    return {Median(calls), Median(totals)};
}

void Print(const char* what, const Timing& t) {
    std::printf("%-58s calls %7.1f us, with GLES's drawing %7.1f us\n", what, t.calls, t.total);
}

std::vector<unsigned char> Image(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    // Spreads the index over 32 bits and keeps bits 24 to 31: bytes 0, 1 and 2 become 0, 158 and
    // 60. The noise is the same on each run, so timings stay comparable.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<unsigned char>((i * 2654435761u) >> 24);
    return rgba;
}

// Meant to be called once: glFrustum multiplies the projection matrix already there, so a second
// call would compound it. It leaves GL_MODELVIEW current, which the glLoadIdentity calls of both
// timed scenes rely on.
void Lights() {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const float ambient[4] = {0.5f, 0.5f, 0.5f, 1}, diffuse[4] = {0.5f, 0.5f, 0.5f, 1};
    const float position[4] = {0, -10, 10, 1}, white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    // The position is transformed by the modelview matrix of this moment, before any scene has
    // changed it, so the lamp stays fixed to the viewer while the cube turns.
    glLightfv(GL_LIGHT4, GL_POSITION, position);
    glLightfv(GL_LIGHT4, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT4, GL_SPECULAR, white);
    glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 60);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHT4);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_END, 100);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glFrustum(-0.1, 0.1, -0.06, 0.06, 0.3, 100);
    glMatrixMode(GL_MODELVIEW);
}

// Must run between glBegin(GL_QUADS) and glEnd. Corners go round the outline, matching the texture
// corners in st; the one normal holds for all four.
void Quad(const float corners[4][3], const float normal[3]) {
    glNormal3fv(normal);
    const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int v = 0; v < 4; ++v) {
        glTexCoord2fv(st[v]);
        glVertex3fv(corners[v]);
    }
}

// kostka's frame: the room, the axes and the cube of three textures, turned a little.
void KostkaFrame(const GLuint textures[3], float angle) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    const float a = 3, d = 24.9f;
    // Drawn before gluLookAt, so these are eye coordinates: the room surrounds the viewer and
    // never turns. Normals point inwards, as (1, 0, 0) for the wall at x = -3.
    const float walls[5][4][3] = {{{-a, -a, -d}, {-a, a, -d}, {a, a, -d}, {a, -a, -d}},
                                  {{-a, -a, -d}, {-a, a, -d}, {-a, a, 0}, {-a, -a, 0}},
                                  {{a, -a, -d}, {a, a, -d}, {a, a, 0}, {a, -a, 0}},
                                  {{-a, a, -d}, {a, a, -d}, {a, a, 0}, {-a, a, 0}},
                                  {{-a, -a, -d}, {a, -a, -d}, {a, -a, 0}, {-a, -a, 0}}};
    const float normals[5][3] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int w = 0; w < 5; ++w)
        Quad(walls[w], normals[w]);
    glEnd();
    gluLookAt(0, 0, 6, 0, 0, 0, 0, 1, 0);
    glRotatef(angle, 0, 1, 0);
    glRotatef(25, 1, 0, 0);
    glColor3f(1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    for (int t = 0; t < 3; ++t) {
        // A texture cannot be bound between glBegin and glEnd, so each one gets its own batch: the
        // two opposite faces across axis t.
        glBindTexture(GL_TEXTURE_2D, textures[t]);
        glBegin(GL_QUADS);
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.0f : -1.0f;
            float corners[4][3], normal[3] = {0, 0, 0};
            normal[t] = s;
            for (int v = 0; v < 4; ++v) {
                // For v = 0 to 3, (u, w) runs (-1,-1), (1,-1), (1,1), (-1,1), once round the face.
                // The remainders below pick the other two axes: for t = 2, u goes to x and w to y.
                const float u = (v == 1 || v == 2) ? 1.0f : -1.0f, w = v >= 2 ? 1.0f : -1.0f;
                corners[v][t] = s;
                corners[v][(t + 1) % 3] = u;
                corners[v][(t + 2) % 3] = w;
            }
            Quad(corners, normal);
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        float end[3] = {0, 0, 0};
        end[axis] = 1;
        glVertex3f(0, 0, 0);
        glVertex3fv(end);
    }
    glEnd();
}

// A lit sphere of quad strips, compiled into a list.
GLuint SphereList(int slices, int stacks) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    for (int j = 0; j < stacks; ++j) {
        glBegin(GL_QUAD_STRIP);
        // The last column repeats the first to close the ring: 48 slices give 49 pairs, 98
        // vertices a strip, and 24 strips give 2352.
        for (int i = 0; i <= slices; ++i) {
            // The lower edge comes first, which makes the strip counter-clockwise seen from
            // outside.
            for (int k = 1; k >= 0; --k) {
                const float phi = 3.14159265f * static_cast<float>(j + k) / stacks;
                const float theta = 6.2831853f * static_cast<float>(i) / slices;
                const float n[3] = {std::sin(phi) * std::cos(theta), std::cos(phi),
                                    std::sin(phi) * std::sin(theta)};
                // On a unit sphere the position is also the normal. It must be set before the
                // vertex, which takes the normal current at that moment.
                glNormal3fv(n);
                glVertex3fv(n);
            }
        }
        glEnd();
    }
    glEndList();
    return list;
}

} // namespace

int main() {
    // The final 0 keeps a value already in the environment. It is set before Start so that a
    // driver loaded there can see it.
    setenv("LP_NUM_THREADS", "0", 0);
    Offscreen offscreen;
    if (!offscreen.Failure().empty() || !offscreen.Start(Offscreen::Kind::Gl11OnGles)) {
        std::fprintf(stderr, "no offscreen GLES: %s\n", offscreen.Failure().c_str());
        return 1;
    }
    for (int size : {256, 512}) {
        const std::vector<unsigned char> image = Image(size, size);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const std::string what = "gluBuild2DMipmaps " + std::to_string(size) + "x" +
                                 std::to_string(size) + " RGBA, a mipmapped filter";
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        Print(what.c_str(), Time(20, [&] {
                  // The internal format 3 is the old component count, meaning RGB, so the alpha
                  // bytes of the image are dropped.
                  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, size, size, GL_RGBA, GL_UNSIGNED_BYTE,
                                    image.data());
              }));
    }

    Lights();
    GLuint textures[3];
    glGenTextures(3, textures);
    const std::vector<unsigned char> image = Image(256, 256);
    for (GLuint t : textures) {
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, 256, 256, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
    // Shared by both scenes: after 3000 frames of one degree each, the sphere's first frame is at
    // 3001 degrees.
    float angle = 0;
    Print("kostka's frame", Time(3000, [&] { KostkaFrame(textures, angle += 1); }));

    // Compiled outside the timed function, so only the replay is measured.
    const GLuint sphere = SphereList(48, 24);
    Print("a display list of a sphere (2352 vertices), called 4 times", Time(1000, [&] {
              glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
              glLoadIdentity();
              glTranslatef(0, 0, -5);
              glRotatef(angle += 1, 0, 1, 0);
              for (int i = 0; i < 4; ++i) {
                  glPushMatrix();
                  // Centres fall at -1.5, -0.5, 0.5 and 1.5; with radius 0.4 the spheres do not
                  // touch. The push and pop keep each offset from adding to the last.
                  glTranslatef(static_cast<float>(i) - 1.5f, 0, 0);
                  glScalef(0.4f, 0.4f, 0.4f);
                  glCallList(sphere);
                  glPopMatrix();
              }
          }));
    offscreen.Stop();
    return 0;
}
