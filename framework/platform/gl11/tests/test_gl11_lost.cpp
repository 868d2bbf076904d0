// A lost GLES context: the layer keeps what the program made and, on a fresh GLES context,
// draws the same frame again; calls made while it is lost touch no GLES and take effect after.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <vector>

#include "Offscreen.h"
#include "Scenes.h"

namespace {

// An RGBA image of checks and a gradient, so that filtering and mipmaps show in the frame.
std::vector<unsigned char> Checks(int width, int height, int cell, const unsigned char tint[3]) {
    // Rows run from y = 0, 4 bytes a pixel with no padding, which suits OpenGL's default unpack
    // alignment of 4. With width 64 and cell 4, x = 3 in row 0 gets the tint, and x = 4 gets the
    // grey 4 * 255 / 64 = 15.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool on = (x / cell + y / cell) % 2 == 0;
            for (int c = 0; c < 3; ++c)
                rgba.push_back(static_cast<unsigned char>(on ? tint[c] : (x * 255) / width));
            rgba.push_back(255);
        }
    return rgba;
}

struct Scene {
    GLuint textures[3] = {0, 0, 0};
    GLuint list = 0;
};

// The corners go counter-clockwise as seen from the front, so face culling keeps the quad. Depth
// falls from 0 to -1 across it, which varies the fog, and texture coordinates up to 2 bring in the
// wrap mode.
void Quad(float x, float y, float size) {
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0);
    glVertex3f(x, y, 0);
    glTexCoord2f(2, 0);
    glVertex3f(x + size, y, -0.5f);
    glTexCoord2f(2, 2);
    glVertex3f(x + size, y + size, -1);
    glTexCoord2f(0, 2);
    glVertex3f(x, y + size, -0.5f);
    glEnd();
}

// A lit, fogged scene of three textures (mipmapped by GLU, given with a replaced part, and
// defined by a display list) drawn by a display list.
Scene MakeScene() {
    Scene s;
    glViewport(0, 0, kFrameWidth, kFrameHeight);
    glMatrixMode(GL_PROJECTION);
    // Multiplies onto the current matrix with no glLoadIdentity before it, so MakeScene relies on
    // a new context's identity matrices; a second call on the same context would give another
    // view.
    gluPerspective(50, static_cast<double>(kFrameWidth) / kFrameHeight, 0.5, 20);
    glMatrixMode(GL_MODELVIEW);
    gluLookAt(0, 0.5, 4, 0, 0, 0, 0, 1, 0);
    glClearColor(0.1f, 0.15f, 0.2f, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat position[4] = {1, 2, 3, 0}, diffuse[4] = {0.9f, 0.8f, 0.7f, 1};
    // OpenGL transforms a light's position by the modelview matrix of the moment, so this has to
    // follow gluLookAt. The last 0 makes it a direction.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 2);
    // At an eye distance of 4 the linear fog keeps (7 - 4) / (7 - 2) = 0.6 of the surface colour;
    // with the end at 5, as ChangeScene sets it, a third.
    glFogf(GL_FOG_END, 7);
    const GLfloat fog[4] = {0.3f, 0.3f, 0.35f, 1};
    glFogfv(GL_FOG_COLOR, fog);
    glEnable(GL_TEXTURE_2D);

    glGenTextures(3, s.textures);
    const unsigned char red[3] = {230, 40, 30}, green[3] = {30, 200, 60}, blue[3] = {40, 60, 220};
    glBindTexture(GL_TEXTURE_2D, s.textures[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE,
                      Checks(64, 32, 4, red).data());
    glBindTexture(GL_TEXTURE_2D, s.textures[1]);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 Checks(16, 16, 2, green).data());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 4, 4, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE,
                    Checks(8, 8, 1, blue).data());

    const GLuint define = glGenLists(1);
    glNewList(define, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, s.textures[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 Checks(8, 8, 2, blue).data());
    glEndList();
    // GL_COMPILE only records, so the third texture has no image until this call runs the list.
    glCallList(define);

    s.list = glGenLists(1);
    glNewList(s.list, GL_COMPILE);
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_2D, s.textures[i]);
        // Left edges at -2.2, -0.7 and 0.8 with a width of 1.4 leave gaps of 0.1 between the
        // quads.
        Quad(-2.2f + 1.5f * static_cast<float>(i), -0.8f, 1.4f);
    }
    glEndList();
    return s;
}

std::vector<unsigned char> DrawFrame(const Scene& s) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(s.list);
    return layer::ReadFrame();
}

// Changes of the state, of a texture's pixels and of a list, made while the context is lost.
void ChangeScene(const Scene& s) {
    glClearColor(0.4f, 0.1f, 0.1f, 1);
    glFogf(GL_FOG_END, 5);
    glEnable(GL_LIGHT1);
    const GLfloat blue[4] = {0.2f, 0.3f, 1, 1}, from[4] = {-2, 0, 1, 0};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, blue);
    glLightfv(GL_LIGHT1, GL_POSITION, from);
    // Works on the modelview matrix, which MakeScene left selected, and comes after the light's
    // position is set, so the quads turn and the lights do not.
    glRotatef(20, 0, 1, 0);
    glBindTexture(GL_TEXTURE_2D, s.textures[1]);
    const unsigned char white[3] = {250, 250, 250};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE,
                    Checks(8, 8, 4, white).data());
    // Compiling under a name in use replaces that list at glEndList, so DrawFrame draws the new
    // content through the same Scene.
    glNewList(s.list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, s.textures[0]);
    Quad(-1, -1, 2);
    glBindTexture(GL_TEXTURE_2D, s.textures[1]);
    Quad(0.5f, 0, 1);
    glEndList();
}

size_t BytesDiffering(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    // Frames of different sizes start from the sum of both sizes, so they can never compare as
    // equal: 4 bytes against none gives 4.
    size_t n = a.size() == b.size() ? 0 : a.size() + b.size();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i];
    return n;
}

// GoogleTest builds a new fixture for each test, so no test inherits another's Offscreen. TearDown
// runs even when SetUp skips or fails.
class Gl11Lost : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("LP_NUM_THREADS", "0", 0);
        if (!offscreen_.Failure().empty()) {
            if (std::getenv("CI"))
                FAIL() << "no offscreen OpenGL: " << offscreen_.Failure();
            GTEST_SKIP() << "no offscreen OpenGL: " << offscreen_.Failure();
        }
        ASSERT_TRUE(offscreen_.Start(Offscreen::Kind::Gl11OnGles)) << offscreen_.Failure();
    }
    void TearDown() override { offscreen_.Stop(); }

    // Loses the GLES context and puts a fresh one in its place, the layer not told it is back.
    void Lose() {
        // The layer is told of the loss first, while its old GLES context has not yet been
        // replaced.
        gl11::ContextLost(offscreen_.Layer());
        ASSERT_TRUE(offscreen_.ReplaceGlesContext()) << offscreen_.Failure();
    }

    Offscreen offscreen_;
};

TEST_F(Gl11Lost, ARestoredContextDrawsTheSameFrame) {
    const Scene scene = MakeScene();
    const std::vector<unsigned char> before = DrawFrame(scene);
    Lose();
    ASSERT_TRUE(gl11::ContextRestored(offscreen_.Layer()));
    EXPECT_EQ(BytesDiffering(DrawFrame(scene), before), 0u);
    // A second loss, straight after the first restore, comes back as well.
    Lose();
    ASSERT_TRUE(gl11::ContextRestored(offscreen_.Layer()));
    EXPECT_EQ(BytesDiffering(DrawFrame(scene), before), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Gl11Lost, CallsWhileLostTouchNoGlesAndTakeEffectAfterRestore) {
    const Scene scene = MakeScene();
    // The pixels are not needed here; the comparison run below draws at this point too, so both
    // runs make the same calls before the change.
    DrawFrame(scene);
    Lose();
    ChangeScene(scene);
    GLuint more = 0;
    glGenTextures(1, &more);
    glBindTexture(GL_TEXTURE_2D, more);
    const std::vector<unsigned char> whileLost = DrawFrame(scene);
    EXPECT_EQ(BytesDiffering(whileLost, std::vector<unsigned char>(whileLost.size(), 0)), 0u)
        << "a lost context reads as black";
    // Has to be asked before ContextRestored, which sets up the fresh GLES context.
    EXPECT_EQ(offscreen_.GlesStateTouched(), "");
    GLfloat fogEnd = 0;
    glGetFloatv(GL_FOG_END, &fogEnd);
    EXPECT_EQ(fogEnd, 5);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kFrameWidth);
    EXPECT_EQ(glIsTexture(scene.textures[2]), GL_TRUE);
    EXPECT_EQ(glIsList(scene.list), GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ASSERT_TRUE(gl11::ContextRestored(offscreen_.Layer()));
    const std::vector<unsigned char> restored = DrawFrame(scene);

    // The same calls on a context never lost.
    offscreen_.Stop();
    ASSERT_TRUE(offscreen_.Start(Offscreen::Kind::Gl11OnGles)) << offscreen_.Failure();
    // The names in scene belong to the stopped context, so the comparison makes its own.
    const Scene fresh = MakeScene();
    DrawFrame(fresh);
    ChangeScene(fresh);
    EXPECT_EQ(BytesDiffering(restored, DrawFrame(fresh)), 0u);
}

} // namespace
