// GLU for code above the platform layer in a build on the gl11 layer: the standard names of
// gl11/GluApi.h's calls, mapped as GL/gl.h maps the GL ones.
#ifndef GL11_GLU_H
#define GL11_GLU_H

#include "gl.h"
#include "../gl11/GluApi.h"

#define gluLookAt lgluLookAt
#define gluPerspective lgluPerspective
#define gluOrtho2D lgluOrtho2D
#define gluBuild2DMipmaps lgluBuild2DMipmaps
#define gluGetString lgluGetString
#define gluErrorString lgluErrorString

#endif
