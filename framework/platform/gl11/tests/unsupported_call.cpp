// A call the layer does not have: compiling this against its headers must fail on it (see
// CMakeLists.txt), not draw nothing at run time.
#include <GL/gl.h>

void DrawsABitmap() {
    glBitmap(0, 0, 0, 0, 0, 0, nullptr);
}
