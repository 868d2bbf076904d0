// Defining the images of the bound texture, for glTexImage2D and gluBuild2DMipmaps.
#pragma once

#include <memory>
#include <vector>

#include "Context.h"

namespace gl11 {

// The OpenGL error glTexImage2D gives these arguments, or GL_NO_ERROR; says once what the
// layer cannot take of what OpenGL 1.1 could.
GLenum CheckImage(Context& c, GLenum target, GLint level, GLint internalFormat, GLsizei width,
                  GLsizei height, GLint border, GLenum format, GLenum type);

// Sets (or records, in a display list) the level from its RGBA rows (Pixels.h).
void DefineImage(GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                 std::shared_ptr<TextureObject::Pixels> rgba);

} // namespace gl11
