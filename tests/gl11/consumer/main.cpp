// Compiled against the installed layer's GL/gl.h and linked with its library: with no context
// current, calls do nothing and report no error.
#include <GL/gl.h>
#include <gl11/Context.h>

int main() {
    glEnable(GL_LIGHTING);
    return gl11::CurrentContext() == nullptr && glGetError() == GL_NO_ERROR ? 0 : 1;
}
