// Which errors GLES can still give the layer. The layer checks every argument and keeps every
// state itself before it calls GLES, so GLES can refuse only a call that makes it allocate
// memory (a texture's image, a buffer's storage): GL_OUT_OF_MEMORY. glGetError asks GLES only
// when such a call was made since GLES last said it had no error: each question waits for GLES
// to finish what it was given (in a browser, for the GPU process), and a program that asks
// after every call, as one should, would otherwise wait every time.
#pragma once

#include <GLES3/gl3.h>

namespace gl11 {

class GlesErrors {
  public:
    // A call that can fail in GLES was made.
    void CanFail() { possible_ = true; }
    // GLES's error, asked only when one can be there.
    GLenum Take() {
        if (!possible_)
            return GL_NO_ERROR;
        const GLenum e = glGetError();
        possible_ = e != GL_NO_ERROR; // GLES may hold another flag behind this one
        return e;
    }

  private:
    bool possible_ = false;
};

} // namespace gl11
