// OpenGL's header as the framework's code expects it on every platform: the 1.1 API of the
// system's GL/gl.h with the later constants and types of GL/glext.h, as Mesa's header gives
// them on Linux, and without windows.h, whose names clash with the platform layer's. The
// three macros are what the system's header would otherwise take from windows.h.
#ifndef LUMORA_WIN32_GL_H
#define LUMORA_WIN32_GL_H

#ifndef WINGDIAPI
#define WINGDIAPI __declspec(dllimport)
#endif
#ifndef APIENTRY
#define APIENTRY __stdcall
#endif
#ifndef CALLBACK
#define CALLBACK __stdcall
#endif

#include_next <GL/gl.h>

#include <GL/glext.h>

#endif
