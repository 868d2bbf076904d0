// The mipmap levels gluBuild2DMipmaps defines, each made from the level above it.
#pragma once

#include <vector>

#include <GLES3/gl3.h>

namespace gl11 {

// The next smaller level of an RGBA image of width x height: each pixel the mean of the two by
// two (or, along a side of one pixel, one by two) pixels it covers, rounded to the nearest.
std::vector<unsigned char> HalveImage(const std::vector<unsigned char>& image, GLsizei width,
                                      GLsizei height);

} // namespace gl11
