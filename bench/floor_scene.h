// kostka's scene in plain OpenGL, with no framework: the floor programs draw it to show what
// the scene itself costs on this GL, whoever draws it.
#pragma once

#include <GL/gl.h>

struct FloorView {
    float distance = 10;        // the camera's, from the origin
    float x = 0, y = 0;         // the cube's offset
    float phi = 35, theta = 25; // its turn about the vertical and the horizontal axis
    float ambient = 0.5f;       // the ambient light, 0 .. 1
    bool texturing = true;
    bool room = false; // the five blue walls behind the cube
};

// Reads tekstura1..3.bmp (24-bit, uncompressed) from the current folder into the three texture
// names and builds their mipmaps; false, with the file named on standard error, when one is
// missing or of another kind.
bool LoadFloorTextures(const GLuint textures[3]);

// The viewport and perspective of a w x h window, then the lighting.
void SetUpFloorProjection(int w, int h, float ambient);

// The fixed lighting: ambient light, lights 1 and 4 (switched on), blending (on), the fog's
// parameters. It switches nothing else on or off.
void SetUpFloorLighting(float ambient);

// One frame without the swap: the clear, the room when on, the camera, the textured lit cube.
void DrawFloorFrame(const FloorView& view, const GLuint textures[3]);
