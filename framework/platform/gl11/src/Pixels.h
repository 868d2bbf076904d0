// Pixels in the program's memory, laid out by glPixelStore's settings: read as RGBA for a
// texture, and written from the framebuffer's RGBA for glReadPixels.
#pragma once

#include <vector>

#include "Context.h"

namespace gl11 {

// Bytes of one component of the type (GL_UNSIGNED_BYTE or GL_FLOAT), or 0 for another type.
int ComponentBytes(GLenum type);

// The image as rows of RGBA bytes, bottom row first, with the components its base format
// lacks set as Textures.h describes. Null data gives black.
std::vector<unsigned char> UnpackRgba(const PixelStore& store, GLsizei width, GLsizei height,
                                      GLenum format, GLenum type, const void* data,
                                      GLenum baseFormat);

// Writes rows of RGBA bytes into the program's memory: `row` is the first row's index in the
// read rectangle.
void PackRgba(const PixelStore& store, GLsizei width, GLsizei row, GLsizei rows,
              const unsigned char* rgba, GLenum format, GLenum type, void* data);

} // namespace gl11
