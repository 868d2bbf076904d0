// The scenes on the system's OpenGL 1.1 headers: drawn by Mesa's fixed-function pipeline.
#include <GL/gl.h>
#include <GL/glu.h>

#include "Scenes.h"

#define GL11_SCENES_NAMESPACE mesa
#include "Scenes.inc"
