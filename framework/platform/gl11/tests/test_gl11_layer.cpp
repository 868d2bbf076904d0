// What only the layer does: its messages for what it cannot draw, and calls without a context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "Offscreen.h"

namespace {

// Counts the places where part starts, not lines; the search resumes one character after each hit,
// so overlapping matches count too: "aa" is found twice in "aaa".
int Lines(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Gl11Layer, SaysOnceWhatItCannotDrawAndKeepsTheState) {
    setenv("LP_NUM_THREADS", "0", 0);
    Offscreen offscreen;
    if (!offscreen.Failure().empty()) {
        if (std::getenv("CI"))
            FAIL() << "no offscreen OpenGL: " << offscreen.Failure();
        GTEST_SKIP() << "no offscreen OpenGL: " << offscreen.Failure();
    }
    ASSERT_TRUE(offscreen.Start(Offscreen::Kind::Gl11OnGles)) << offscreen.Failure();
    // Capturing starts only after Start has succeeded, so what start-up prints is not counted.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        glEnable(GL_LINE_SMOOTH);
        glDisable(GL_LINE_SMOOTH);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        // The 1 is the border width: a 4 x 4 image with it has a 2 x 2 inside, a legal size in
        // OpenGL 1.1, so it is the border that is refused.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 1, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    }
    // Each turn of the loop ends with smoothing off, so this fourth enable gives glIsEnabled
    // something to find.
    glEnable(GL_LINE_SMOOTH);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(said, "gl11: GL_LINE_SMOOTH"), 1) << said;
    EXPECT_EQ(Lines(said, "gl11: GL_CLAMP"), 1) << said;
    EXPECT_EQ(Lines(said, "borders"), 1) << said;
    EXPECT_EQ(glIsEnabled(GL_LINE_SMOOTH), GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE)); // the bordered image
    GLint readBuffer = 0;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    EXPECT_EQ(readBuffer, GL_BACK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))).rfind("1.1 ", 0),
              0u);
    offscreen.Stop();
}

TEST(Gl11Layer, CallsWithoutAContextDoNothing) {
    gl11::MakeCurrent(nullptr);
    glBegin(GL_TRIANGLES);
    glVertex3f(0, 0, 0);
    glEnd();
    // 42 is a marker: it survives only if the query writes nothing.
    GLint v = 42;
    glGetIntegerv(GL_MATRIX_MODE, &v);
    EXPECT_EQ(v, 42);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(glGetString(GL_VERSION), nullptr);
    EXPECT_EQ(glGenLists(1), 0u);
}

} // namespace
