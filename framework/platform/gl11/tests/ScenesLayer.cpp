// The scenes on the gl11 layer's headers: drawn by the layer on GLES 3.
#include <GL/gl.h>
#include <GL/glu.h>

#include "Scenes.h"

#ifndef GL11_GL_H
#error "the layer's GL/gl.h must come before the system's on the include path"
#endif

#define GL11_SCENES_NAMESPACE layer
#include "Scenes.inc"
