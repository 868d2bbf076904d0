// kostka's scene in plain OpenGL: its textures read with fread, its projection, lights, room
// and textured cube (kostka's own table of faces, plain data).
#include "floor_scene.h"

#include <GL/glu.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "Szescian.h"

namespace {

// A 24-bit uncompressed BMP as RGBA rows, top row first; empty when it is anything else.
std::vector<unsigned char> ReadBmp(const char* name, int& w, int& h) {
    std::vector<unsigned char> rgba;
    std::FILE* f = std::fopen(name, "rb");
    if (!f)
        return rgba;
    unsigned char hd[54];
    // A short header, another signature, bit depth or compression skips the whole block, and the
    // still empty vector is how LoadFloorTextures learns of the failure.
    if (std::fread(hd, 1, sizeof hd, f) == sizeof hd && hd[0] == 'B' && hd[1] == 'M' &&
        hd[28] == 24 && hd[30] == 0) {
        // BMP header integers are little-endian, so they are put together byte by byte, whatever
        // the host's byte order; bytes 102, 3, 0, 0 give 102 + 3 * 256 = 870. The top byte is
        // shifted as unsigned to keep it clear of the sign bit.
        const auto le32 = [&](int at) {
            return static_cast<std::int32_t>(hd[at] | (hd[at + 1] << 8) | (hd[at + 2] << 16) |
                                             (static_cast<std::uint32_t>(hd[at + 3]) << 24));
        };
        w = le32(18);
        h = le32(22);
        // Rows in the file are padded to a multiple of four bytes: a width of 5 takes 15 bytes of
        // pixels, and (15 + 3) & ~3 gives a stride of 16.
        const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
        std::vector<unsigned char> data(stride * h);
        // The pixels start where the header's offset field says, which need not be right after
        // these 54 bytes. A short read leaves the result empty.
        if (w > 0 && h > 0 && std::fseek(f, le32(10), SEEK_SET) == 0 &&
            std::fread(data.data(), 1, data.size(), f) == data.size()) {
            rgba.resize(static_cast<std::size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // The file holds its bottom row first, so output row 0 of a 4-row image comes
                    // from file row 3. The bytes are blue, green, red there, hence the swapped
                    // indices below.
                    const unsigned char* in = &data[stride * (h - 1 - y) + x * 3];
                    unsigned char* out = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                    out[3] = 255;
                }
        }
    }
    std::fclose(f);
    return rgba;
}

// The room's walls: back, left, right, ceiling, floor, each a normal and four corners, for a
// half width of 3 and a depth of 24.9 in eye coordinates.
const float kRoom[5][5][3] = {
    {{0, 0, 1}, {-3, -3, -24.9f}, {-3, 3, -24.9f}, {3, 3, -24.9f}, {3, -3, -24.9f}},
    {{1, 0, 0}, {-3, -3, -24.9f}, {-3, 3, -24.9f}, {-3, 3, 0}, {-3, -3, 0}},
    {{-1, 0, 0}, {3, -3, -24.9f}, {3, 3, -24.9f}, {3, 3, 0}, {3, -3, 0}},
    {{0, -1, 0}, {-3, 3, -24.9f}, {3, 3, -24.9f}, {3, 3, 0}, {-3, 3, 0}},
    {{0, 1, 0}, {-3, -3, -24.9f}, {3, -3, -24.9f}, {3, -3, 0}, {-3, -3, 0}},
};

// The corners are eye coordinates, so this has to run while the model-view matrix is still the
// identity, before the camera is applied.
void DrawRoom() {
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    for (const auto& wall : kRoom) {
        glNormal3fv(wall[0]);
        for (int v = 1; v < 5; ++v)
            glVertex3fv(wall[v]);
    }
    glEnd();
}

// A texture cannot be bound between glBegin and glEnd, so the face table is walked once for each
// texture and each pass draws only the faces with that index.
void DrawCube(const GLuint textures[3]) {
    const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialf(GL_FRONT, GL_SHININESS, 100);
    // The highlight is added after texturing, so dark texels do not dim it.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glPushMatrix();
    // With colour material on, this replaces the room's blue as the ambient and diffuse material,
    // and white leaves the texture's colours untinted.
    glColor4ub(255, 255, 255, 255);
    for (int t = 0; t < 3; ++t) {
        glBindTexture(GL_TEXTURE_2D, textures[t]);
        glBegin(GL_QUADS);
        for (const TSciana& f : kSciany) {
            if (f.tekstura != t)
                continue;
            glNormal3fv(f.normalna);
            for (int v = 0; v < 4; ++v) {
                glTexCoord2fv(f.st[v]);
                glVertex3fv(f.wierzcholek[v]);
            }
        }
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
    // The specular settings are put back because they outlive the frame: the next frame's room
    // sets none of its own and would shine.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    glMaterialfv(GL_FRONT, GL_SPECULAR, black);
    glMaterialf(GL_FRONT, GL_SHININESS, 0);
}

} // namespace

// The names must come from glGenTextures with the context current. Loading stops at the first bad
// file, leaving the earlier textures filled.
bool LoadFloorTextures(const GLuint textures[3]) {
    const char* const names[3] = {"tekstura1.bmp", "tekstura2.bmp", "tekstura3.bmp"};
    for (int i = 0; i < 3; ++i) {
        int w = 0, h = 0;
        const std::vector<unsigned char> rgba = ReadBmp(names[i], w, h);
        if (rgba.empty()) {
            std::fprintf(stderr, "floor: cannot read %s\n", names[i]);
            return false;
        }
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // Internal format 3 keeps red, green and blue only. Four bytes a pixel make every row a
        // multiple of four, which suits GL's default unpack alignment.
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void SetUpFloorLighting(float ambient) {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    // From here glColor sets the ambient and diffuse material; without it the colours given in
    // DrawRoom and DrawCube would have no effect under lighting.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const float model[4] = {ambient, ambient, ambient, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, model);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1}, dim[4] = {0.3f, 0.3f, 0.3f, 1};
    const float white[4] = {1, 1, 1, 1}, below[4] = {0, -10, 10, 1};
    // Light 1 gets no position, so it keeps GL's default, a directional light shining along the
    // view axis.
    glLightfv(GL_LIGHT1, GL_DIFFUSE, grey);
    glEnable(GL_LIGHT1);
    // GL transforms this position by the model-view matrix current at the call and keeps the
    // result. The last component, 1, makes it a light at a point, which the spot cutoff below
    // needs.
    glLightfv(GL_LIGHT4, GL_POSITION, below);
    glLightfv(GL_LIGHT4, GL_DIFFUSE, dim);
    glLightfv(GL_LIGHT4, GL_SPECULAR, white);
    glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 60);
    glEnable(GL_LIGHT4);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // These values only matter once GL_FOG is enabled. A point 10 units away then keeps (100 - 10)
    // / 100 = 90% of its colour and takes 10% white.
    glFogfv(GL_FOG_COLOR, white);
    glFogf(GL_FOG_START, 0);
    glFogf(GL_FOG_END, 100);
    glFogi(GL_FOG_MODE, GL_LINEAR);
}

void SetUpFloorProjection(int w, int h, float ambient) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A zero width would divide by zero, so the projection then stays the identity. Otherwise the
    // horizontal field is fixed and the height follows: 870 x 500 gives an aspect of about 0.575.
    if (w > 0) {
        const double aspect = static_cast<double>(h) / w;
        glFrustum(-0.1, 0.1, -0.1 * aspect, 0.1 * aspect, 0.3, 100);
    }
    // DrawFloorFrame loads the identity without choosing a matrix, so the model-view matrix must
    // be left selected here.
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    SetUpFloorLighting(ambient);
}

void DrawFloorFrame(const FloorView& view, const GLuint textures[3]) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (view.room)
        DrawRoom();
    gluLookAt(0, 0, view.distance, 0, 0, 0, 0, 1, 0);
    // GL applies the last transform to the vertices first: the cube tilts by theta, turns by phi,
    // then shifts. The offset is therefore not turned with the cube.
    glTranslatef(view.x, view.y, 0);
    glRotatef(view.phi, 0, 1, 0);
    glRotatef(view.theta, 1, 0, 0);
    if (view.texturing)
        glEnable(GL_TEXTURE_2D);
    DrawCube(textures);
    // Texturing is on for the cube alone; left on, it would reach the next frame's room.
    glDisable(GL_TEXTURE_2D);
    glFlush();
}
