// The OpenGL 1.1 interface of the gl11 layer: its types, its constants and its functions, each
// named with the prefix lgl (lglEnable for glEnable). The standard names are given to code above
// the layer by GL/gl.h, which maps them onto these; the layer's own sources include this header
// beside GLES 3's, so its functions can call the real GLES ones of the standard names. A
// constant both interfaces have is written here exactly as GLES's header spells it, so the
// compiler checks that the two agree.
#ifndef GL11_API_H
#define GL11_API_H

#include <stddef.h>

// C++ lets a typedef be repeated only for the same type, so a type that GLES's header also
// declares cannot be changed here alone without breaking the sources that include both.
typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef void GLvoid;
// Spelled signed because plain char may be unsigned on some platforms.
typedef signed char GLbyte;
typedef short GLshort;
typedef int GLint;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef unsigned int GLuint;
// Signed, so a negative size or count can reach a function; OpenGL answers those with
// GL_INVALID_VALUE.
typedef int GLsizei;
typedef float GLfloat;
// Only an alias of float: the type clamps nothing, and bringing a value into 0 to 1 is left to the
// function that receives it.
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;

#define GL_VERSION_1_1 1
// Types of values
#define GL_BYTE 0x1400
#define GL_UNSIGNED_BYTE 0x1401
#define GL_SHORT 0x1402
#define GL_UNSIGNED_SHORT 0x1403
#define GL_INT 0x1404
#define GL_UNSIGNED_INT 0x1405
#define GL_FLOAT 0x1406
#define GL_DOUBLE 0x140A

// Booleans and errors
#define GL_FALSE 0
#define GL_TRUE 1
// Zero is also GL_FALSE, GL_POINTS, GL_ZERO and GL_NONE, so a bare 0 has a meaning only together
// with the parameter it was passed for.
#define GL_NO_ERROR 0
#define GL_INVALID_ENUM 0x0500
#define GL_INVALID_VALUE 0x0501
#define GL_INVALID_OPERATION 0x0502
#define GL_STACK_OVERFLOW 0x0503
#define GL_STACK_UNDERFLOW 0x0504
#define GL_OUT_OF_MEMORY 0x0505

// Primitives
#define GL_POINTS 0x0000
// Modes run without a gap from 0 to 9. As GL_POINTS is 0, a zero mode cannot stand for "no
// primitive open".
#define GL_LINES 0x0001
#define GL_LINE_LOOP 0x0002
#define GL_LINE_STRIP 0x0003
#define GL_TRIANGLES 0x0004
#define GL_TRIANGLE_STRIP 0x0005
#define GL_TRIANGLE_FAN 0x0006
// GLES has no draw mode for quads, quad strips or polygons, so they have to reach it as triangles:
// a quad 0, 1, 2, 3 can become 0, 1, 2 and 0, 2, 3. A quad strip zigzags instead, its first four
// vertices outlining 0, 1, 3, 2.
#define GL_QUADS 0x0007
#define GL_QUAD_STRIP 0x0008
#define GL_POLYGON 0x0009

// Matrices
#define GL_MATRIX_MODE 0x0BA0
#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701
#define GL_TEXTURE 0x1702
// A matrix query writes 16 values, column by column, so the caller's array must hold them all.
#define GL_MODELVIEW_MATRIX 0x0BA6
#define GL_PROJECTION_MATRIX 0x0BA7
#define GL_TEXTURE_MATRIX 0x0BA8
// A stack depth counts the current matrix too: with nothing pushed it is 1, not 0.
#define GL_MODELVIEW_STACK_DEPTH 0x0BA3
#define GL_PROJECTION_STACK_DEPTH 0x0BA4
#define GL_TEXTURE_STACK_DEPTH 0x0BA5
#define GL_MAX_MODELVIEW_STACK_DEPTH 0x0D36
#define GL_MAX_PROJECTION_STACK_DEPTH 0x0D38
#define GL_MAX_TEXTURE_STACK_DEPTH 0x0D39

// Current vertex values
#define GL_CURRENT_COLOR 0x0B00
#define GL_CURRENT_NORMAL 0x0B02
#define GL_CURRENT_TEXTURE_COORDS 0x0B03

// Lighting
#define GL_LIGHTING 0x0B50
// Light names are consecutive, so GL_LIGHT0 + i names light i: GL_LIGHT0 + 4 is 0x4004, GL_LIGHT4.
#define GL_LIGHT0 0x4000
#define GL_LIGHT1 0x4001
#define GL_LIGHT2 0x4002
#define GL_LIGHT3 0x4003
#define GL_LIGHT4 0x4004
#define GL_LIGHT5 0x4005
#define GL_LIGHT6 0x4006
#define GL_LIGHT7 0x4007
#define GL_MAX_LIGHTS 0x0D31
#define GL_AMBIENT 0x1200
#define GL_DIFFUSE 0x1201
#define GL_SPECULAR 0x1202
// Four values: a last one of 0 makes the light directional, any other places it at a point.
// GL_SPOT_DIRECTION takes only three.
#define GL_POSITION 0x1203
#define GL_SPOT_DIRECTION 0x1204
#define GL_SPOT_EXPONENT 0x1205
// An angle from the cone's axis to its edge, 0 to 90 degrees, so 60 opens a cone 120 degrees wide.
// The special value 180 means no cone.
#define GL_SPOT_CUTOFF 0x1206
#define GL_CONSTANT_ATTENUATION 0x1207
#define GL_LINEAR_ATTENUATION 0x1208
#define GL_QUADRATIC_ATTENUATION 0x1209
#define GL_EMISSION 0x1600
#define GL_SHININESS 0x1601
#define GL_AMBIENT_AND_DIFFUSE 0x1602
#define GL_COLOR_INDEXES 0x1603
#define GL_LIGHT_MODEL_AMBIENT 0x0B53
#define GL_LIGHT_MODEL_LOCAL_VIEWER 0x0B51
#define GL_LIGHT_MODEL_TWO_SIDE 0x0B52
#define GL_LIGHT_MODEL_COLOR_CONTROL 0x81F8
#define GL_SINGLE_COLOR 0x81F9
#define GL_SEPARATE_SPECULAR_COLOR 0x81FA
#define GL_COLOR_MATERIAL 0x0B57
#define GL_COLOR_MATERIAL_FACE 0x0B55
#define GL_COLOR_MATERIAL_PARAMETER 0x0B56
// Scaling the modelview also changes the length of normals: a uniform scale of 0.4 makes a unit
// normal 2.5 long. GL_NORMALIZE divides by the actual length; GL_RESCALE_NORMAL only undoes a
// uniform scale.
#define GL_NORMALIZE 0x0BA1
#define GL_RESCALE_NORMAL 0x803A
#define GL_SHADE_MODEL 0x0B54
#define GL_FLAT 0x1D00
#define GL_SMOOTH 0x1D01

// Faces and polygons
#define GL_FRONT 0x0404
#define GL_BACK 0x0405
// Not a bit mask: GL_FRONT | GL_BACK is 0x0405, which is GL_BACK again, so both faces need this
// name.
#define GL_FRONT_AND_BACK 0x0408
#define GL_CW 0x0900
#define GL_CCW 0x0901
#define GL_CULL_FACE 0x0B44
#define GL_CULL_FACE_MODE 0x0B45
#define GL_FRONT_FACE 0x0B46
#define GL_POLYGON_MODE 0x0B40
// GL_POINT and GL_LINE are polygon modes; GL_POINTS and GL_LINES are primitives for lglBegin. The
// values differ, but the compiler cannot tell one GLenum from another.
#define GL_POINT 0x1B00
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_POLYGON_OFFSET_FILL 0x8037
#define GL_POLYGON_OFFSET_LINE 0x2A02
#define GL_POLYGON_OFFSET_POINT 0x2A01
#define GL_POLYGON_OFFSET_FACTOR 0x8038
#define GL_POLYGON_OFFSET_UNITS 0x2A00
#define GL_POINT_SIZE 0x0B11
#define GL_LINE_WIDTH 0x0B21
#define GL_POINT_SMOOTH 0x0B10
#define GL_LINE_SMOOTH 0x0B20
#define GL_POLYGON_SMOOTH 0x0B41

// Fog
#define GL_FOG 0x0B60
#define GL_FOG_MODE 0x0B65
#define GL_FOG_DENSITY 0x0B62
#define GL_FOG_START 0x0B63
#define GL_FOG_END 0x0B64
#define GL_FOG_COLOR 0x0B66
// Serves both as a fog mode and as a texture filter. Linear fog uses the start and end distances,
// the exponential modes the density.
#define GL_LINEAR 0x2601
#define GL_EXP 0x0800
#define GL_EXP2 0x0801

// Fragments
#define GL_DEPTH_TEST 0x0B71
#define GL_DEPTH_FUNC 0x0B74
#define GL_DEPTH_WRITEMASK 0x0B72
#define GL_DEPTH_CLEAR_VALUE 0x0B73
#define GL_DEPTH_RANGE 0x0B70
// The low three bits say which outcomes pass: 1 for less, 2 for equal, 4 for greater. So GL_LEQUAL
// is 0x0200 + 1 + 2 = 0x0203 and GL_ALWAYS has all three, 0x0207.
#define GL_NEVER 0x0200
#define GL_LESS 0x0201
#define GL_EQUAL 0x0202
#define GL_LEQUAL 0x0203
#define GL_GREATER 0x0204
#define GL_NOTEQUAL 0x0205
#define GL_GEQUAL 0x0206
#define GL_ALWAYS 0x0207
#define GL_ALPHA_TEST 0x0BC0
#define GL_ALPHA_TEST_FUNC 0x0BC1
#define GL_ALPHA_TEST_REF 0x0BC2
#define GL_BLEND 0x0BE2
#define GL_BLEND_SRC 0x0BE1
#define GL_BLEND_DST 0x0BE0
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_COLOR 0x0300
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#define GL_DST_ALPHA 0x0304
#define GL_ONE_MINUS_DST_ALPHA 0x0305
#define GL_DST_COLOR 0x0306
#define GL_ONE_MINUS_DST_COLOR 0x0307
#define GL_SRC_ALPHA_SATURATE 0x0308
#define GL_SCISSOR_TEST 0x0C11
#define GL_SCISSOR_BOX 0x0C10
#define GL_DITHER 0x0BD0
#define GL_COLOR_WRITEMASK 0x0C23
#define GL_COLOR_CLEAR_VALUE 0x0C22

// Buffers
#define GL_COLOR_BUFFER_BIT 0x00004000
#define GL_DEPTH_BUFFER_BIT 0x00000100
#define GL_STENCIL_BUFFER_BIT 0x00000400
#define GL_NONE 0
#define GL_FRONT_LEFT 0x0400
#define GL_FRONT_RIGHT 0x0401
#define GL_BACK_LEFT 0x0402
#define GL_BACK_RIGHT 0x0403
#define GL_LEFT 0x0406
#define GL_RIGHT 0x0407
#define GL_READ_BUFFER 0x0C02
#define GL_DRAW_BUFFER 0x0C01
#define GL_VIEWPORT 0x0BA2
#define GL_MAX_VIEWPORT_DIMS 0x0D3A
#define GL_RED_BITS 0x0D52
#define GL_GREEN_BITS 0x0D53
#define GL_BLUE_BITS 0x0D54
#define GL_ALPHA_BITS 0x0D55
#define GL_DEPTH_BITS 0x0D56
#define GL_STENCIL_BITS 0x0D57
#define GL_DOUBLEBUFFER 0x0C32

// Pixels
#define GL_RED 0x1903
#define GL_GREEN 0x1904
#define GL_BLUE 0x1905
#define GL_ALPHA 0x1906
#define GL_RGB 0x1907
#define GL_RGBA 0x1908
#define GL_LUMINANCE 0x1909
#define GL_LUMINANCE_ALPHA 0x190A
#define GL_RGB8 0x8051
#define GL_RGBA8 0x8058
#define GL_ALPHA8 0x803C
#define GL_LUMINANCE8 0x8040
#define GL_LUMINANCE8_ALPHA8 0x8045
// Each row starts at a multiple of the alignment, 4 by default: three RGB pixels of one byte a
// channel take 9 bytes, but the next row begins at 12.
#define GL_PACK_ALIGNMENT 0x0D05
#define GL_PACK_ROW_LENGTH 0x0D02
#define GL_PACK_SKIP_ROWS 0x0D03
#define GL_PACK_SKIP_PIXELS 0x0D04
#define GL_UNPACK_ALIGNMENT 0x0CF5
// Zero, the default, means that rows are as long as the image is wide; another value lets a part
// be taken from a wider image.
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#define GL_UNPACK_SKIP_ROWS 0x0CF3
#define GL_UNPACK_SKIP_PIXELS 0x0CF4

// Textures
#define GL_TEXTURE_2D 0x0DE1
#define GL_TEXTURE_BINDING_2D 0x8069
#define GL_MAX_TEXTURE_SIZE 0x0D33
#define GL_TEXTURE_MAG_FILTER 0x2800
#define GL_TEXTURE_MIN_FILTER 0x2801
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#define GL_NEAREST 0x2600
// The first word is the filter within a level, the last the one between levels. Bit 0 is linear
// within, bit 1 linear between: 0x2701 blends texels of one level, 0x2703 does both.
#define GL_NEAREST_MIPMAP_NEAREST 0x2700
#define GL_NEAREST_MIPMAP_LINEAR 0x2702
#define GL_LINEAR_MIPMAP_NEAREST 0x2701
#define GL_LINEAR_MIPMAP_LINEAR 0x2703
#define GL_REPEAT 0x2901
// Not a GLES wrap mode, unlike GL_CLAMP_TO_EDGE. With linear filtering it can blend the border
// colour in at the edge.
#define GL_CLAMP 0x2900
#define GL_CLAMP_TO_EDGE 0x812F
#define GL_TEXTURE_ENV 0x2300
#define GL_TEXTURE_ENV_MODE 0x2200
#define GL_TEXTURE_ENV_COLOR 0x2201
#define GL_MODULATE 0x2100
#define GL_DECAL 0x2101
#define GL_REPLACE 0x1E01

// Hints
#define GL_PERSPECTIVE_CORRECTION_HINT 0x0C50
#define GL_POINT_SMOOTH_HINT 0x0C51
#define GL_LINE_SMOOTH_HINT 0x0C52
#define GL_POLYGON_SMOOTH_HINT 0x0C53
#define GL_FOG_HINT 0x0C54
#define GL_DONT_CARE 0x1100
#define GL_FASTEST 0x1101
#define GL_NICEST 0x1102

// Display lists
#define GL_COMPILE 0x1300
#define GL_COMPILE_AND_EXECUTE 0x1301
#define GL_LIST_INDEX 0x0B33
#define GL_LIST_MODE 0x0B30
#define GL_MAX_LIST_NESTING 0x0B31

// Strings
#define GL_VENDOR 0x1F00
#define GL_RENDERER 0x1F01
#define GL_VERSION 0x1F02
// The string is one list separated by spaces, so compare whole names: one extension's name may be
// the beginning of another's.
#define GL_EXTENSIONS 0x1F03

#ifdef __cplusplus
extern "C" {
#endif

// Immediate mode
void lglBegin(GLenum mode);
void lglEnd(void);
// A vertex call completes a vertex with the current colour, normal and texture coordinates, so
// those must be set first. Coordinates not given become z = 0 and w = 1.
void lglVertex2f(GLfloat x, GLfloat y);
void lglVertex2fv(const GLfloat* v);
void lglVertex2d(GLdouble x, GLdouble y);
void lglVertex2dv(const GLdouble* v);
void lglVertex2i(GLint x, GLint y);
void lglVertex2iv(const GLint* v);
void lglVertex3f(GLfloat x, GLfloat y, GLfloat z);
void lglVertex3fv(const GLfloat* v);
void lglVertex3d(GLdouble x, GLdouble y, GLdouble z);
void lglVertex3dv(const GLdouble* v);
void lglVertex3i(GLint x, GLint y, GLint z);
void lglVertex3iv(const GLint* v);
void lglVertex4f(GLfloat x, GLfloat y, GLfloat z, GLfloat w);
void lglVertex4fv(const GLfloat* v);
void lglVertex4d(GLdouble x, GLdouble y, GLdouble z, GLdouble w);
void lglVertex4dv(const GLdouble* v);
void lglNormal3f(GLfloat x, GLfloat y, GLfloat z);
void lglNormal3fv(const GLfloat* v);
void lglNormal3d(GLdouble x, GLdouble y, GLdouble z);
void lglNormal3dv(const GLdouble* v);
// OpenGL maps integer normals from the whole integer range onto -1 to 1, so a component of 1 is
// almost zero. Integer vertices are taken as they stand.
void lglNormal3i(GLint x, GLint y, GLint z);
void lglColor3f(GLfloat r, GLfloat g, GLfloat b);
void lglColor3fv(const GLfloat* v);
void lglColor3d(GLdouble r, GLdouble g, GLdouble b);
void lglColor3dv(const GLdouble* v);
// Byte colours are divided by 255, so 255 is 1.0 and 51 is 0.2. The three-component forms set
// alpha to full.
void lglColor3ub(GLubyte r, GLubyte g, GLubyte b);
void lglColor3ubv(const GLubyte* v);
void lglColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void lglColor4fv(const GLfloat* v);
void lglColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a);
void lglColor4dv(const GLdouble* v);
void lglColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void lglColor4ubv(const GLubyte* v);
void lglTexCoord1f(GLfloat s);
void lglTexCoord2f(GLfloat s, GLfloat t);
void lglTexCoord2fv(const GLfloat* v);
void lglTexCoord2d(GLdouble s, GLdouble t);
void lglTexCoord2dv(const GLdouble* v);
void lglTexCoord2i(GLint s, GLint t);
void lglTexCoord3f(GLfloat s, GLfloat t, GLfloat r);
void lglTexCoord4f(GLfloat s, GLfloat t, GLfloat r, GLfloat q);
void lglTexCoord4fv(const GLfloat* v);

// Matrices
void lglMatrixMode(GLenum mode);
void lglLoadIdentity(void);
// Sixteen values, column by column: a translation sits in m[12], m[13] and m[14]. A matrix written
// row by row must be transposed first.
void lglLoadMatrixf(const GLfloat* m);
void lglLoadMatrixd(const GLdouble* m);
// Multiplies on the right of the current matrix, as do the rotate, translate, scale, frustum and
// ortho calls. The transformation given last is therefore the first to act on a vertex.
void lglMultMatrixf(const GLfloat* m);
void lglMultMatrixd(const GLdouble* m);
void lglRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void lglRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void lglTranslatef(GLfloat x, GLfloat y, GLfloat z);
void lglTranslated(GLdouble x, GLdouble y, GLdouble z);
void lglScalef(GLfloat x, GLfloat y, GLfloat z);
void lglScaled(GLdouble x, GLdouble y, GLdouble z);
// Near and far are distances in front of the eye, both positive and unequal. Load the identity
// first unless the product with the current matrix is wanted.
void lglFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
                GLdouble zFar);
void lglOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
              GLdouble zFar);
void lglPushMatrix(void);
void lglPopMatrix(void);

// Lighting and materials
void lglLightf(GLenum light, GLenum pname, GLfloat param);
// A position or spot direction is transformed by the modelview matrix at the time of the call, so
// later matrix changes do not move the light.
void lglLightfv(GLenum light, GLenum pname, const GLfloat* params);
void lglLighti(GLenum light, GLenum pname, GLint param);
void lglLightiv(GLenum light, GLenum pname, const GLint* params);
void lglGetLightfv(GLenum light, GLenum pname, GLfloat* params);
void lglLightModelf(GLenum pname, GLfloat param);
void lglLightModelfv(GLenum pname, const GLfloat* params);
void lglLightModeli(GLenum pname, GLint param);
void lglLightModeliv(GLenum pname, const GLint* params);
void lglMaterialf(GLenum face, GLenum pname, GLfloat param);
void lglMaterialfv(GLenum face, GLenum pname, const GLfloat* params);
void lglMateriali(GLenum face, GLenum pname, GLint param);
void lglMaterialiv(GLenum face, GLenum pname, const GLint* params);
void lglGetMaterialfv(GLenum face, GLenum pname, GLfloat* params);
void lglColorMaterial(GLenum face, GLenum mode);
void lglShadeModel(GLenum mode);

// Fog
void lglFogf(GLenum pname, GLfloat param);
void lglFogfv(GLenum pname, const GLfloat* params);
void lglFogi(GLenum pname, GLint param);
void lglFogiv(GLenum pname, const GLint* params);

// Capabilities
void lglEnable(GLenum cap);
void lglDisable(GLenum cap);
GLboolean lglIsEnabled(GLenum cap);

// Rasterisation and fragments
void lglViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void lglScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void lglPolygonMode(GLenum face, GLenum mode);
void lglPolygonOffset(GLfloat factor, GLfloat units);
void lglCullFace(GLenum mode);
void lglFrontFace(GLenum mode);
void lglLineWidth(GLfloat width);
void lglPointSize(GLfloat size);
void lglAlphaFunc(GLenum func, GLclampf ref);
void lglDepthFunc(GLenum func);
// Also governs clearing: with depth writes off, lglClear leaves the depth buffer as it was.
void lglDepthMask(GLboolean flag);
// Takes doubles, whereas the GLES counterparts of this call and of lglClearDepth take floats under
// names ending in f.
void lglDepthRange(GLclampd zNear, GLclampd zFar);
void lglBlendFunc(GLenum sfactor, GLenum dfactor);
void lglColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
void lglHint(GLenum target, GLenum mode);

// Buffers and pixels
void lglClear(GLbitfield mask);
void lglClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void lglClearDepth(GLclampd depth);
void lglFlush(void);
void lglFinish(void);
void lglReadBuffer(GLenum mode);
void lglReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   GLvoid* pixels);
void lglPixelStorei(GLenum pname, GLint param);
void lglPixelStoref(GLenum pname, GLfloat param);

// Textures
void lglGenTextures(GLsizei n, GLuint* textures);
void lglDeleteTextures(GLsizei n, const GLuint* textures);
void lglBindTexture(GLenum target, GLuint texture);
GLboolean lglIsTexture(GLuint texture);
// OpenGL reads the pixels with the unpack settings current at the call; internalformat is a GLint
// because the plain component counts 1 to 4 are accepted beside the named formats.
void lglTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,
                   GLint border, GLenum format, GLenum type, const GLvoid* pixels);
void lglTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width,
                      GLsizei height, GLenum format, GLenum type, const GLvoid* pixels);
void lglTexParameteri(GLenum target, GLenum pname, GLint param);
void lglTexParameterf(GLenum target, GLenum pname, GLfloat param);
void lglTexParameteriv(GLenum target, GLenum pname, const GLint* params);
void lglTexParameterfv(GLenum target, GLenum pname, const GLfloat* params);
void lglTexEnvi(GLenum target, GLenum pname, GLint param);
void lglTexEnvf(GLenum target, GLenum pname, GLfloat param);
void lglTexEnvfv(GLenum target, GLenum pname, const GLfloat* params);

// Display lists
GLuint lglGenLists(GLsizei range);
void lglNewList(GLuint list, GLenum mode);
void lglEndList(void);
void lglCallList(GLuint list);
void lglDeleteLists(GLuint list, GLsizei range);
GLboolean lglIsList(GLuint list);

// State queries
GLenum lglGetError(void);
const GLubyte* lglGetString(GLenum name);
// The number of values written depends on pname, one for GL_MATRIX_MODE but four for GL_VIEWPORT,
// and no size is passed, so the caller must provide enough room.
void lglGetBooleanv(GLenum pname, GLboolean* params);
void lglGetIntegerv(GLenum pname, GLint* params);
void lglGetFloatv(GLenum pname, GLfloat* params);
void lglGetDoublev(GLenum pname, GLdouble* params);

#ifdef __cplusplus
}
#endif

#endif
