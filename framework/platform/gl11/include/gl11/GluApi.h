// The GLU calls of the gl11 layer, named with the prefix lglu as its GL calls are with lgl
// (gl11/Api.h); GL/glu.h gives them their standard names.
#ifndef GL11_GLU_API_H
#define GL11_GLU_API_H

#include "Api.h"

#define GLU_VERSION 100800
#define GLU_EXTENSIONS 100801
#define GLU_INVALID_ENUM 100900
#define GLU_INVALID_VALUE 100901
#define GLU_OUT_OF_MEMORY 100902
#define GLU_INVALID_OPERATION 100904

#ifdef __cplusplus
extern "C" {
#endif

void lgluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ);
void lgluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void lgluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top);
// Level 0 is the image as given (any size WebGL 2 takes); the smaller levels are halved
// from it down to 1 x 1. Returns 0, or a GLU error code.
GLint lgluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                         GLenum format, GLenum type, const void* data);
const GLubyte* lgluGetString(GLenum name);
const GLubyte* lgluErrorString(GLenum error);

#ifdef __cplusplus
}
#endif

#endif
