// A second floor for start-up and memory: kostka's scene with no framework at all. A plain SDL
// program reads tekstura1..3.bmp from the current folder with fread, builds their mipmaps,
// sets up kostka's projection and lights and draws one frame of the textured lit cube. What it
// costs is what the scene costs on this GL, whoever draws it.
#include <SDL.h>

#include "floor_scene.h"
#include "floor_window.h"

int main() {
    FloorWindow floor;
    if (!OpenFloorWindow("floor_cube", floor))
        return 1;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(floor.window, &w, &h);
    const FloorView view;
    SetUpFloorProjection(w, h, view.ambient);

    GLuint textures[3];
    glGenTextures(3, textures);
    if (!LoadFloorTextures(textures))
        return 1;
    DrawFloorFrame(view, textures);
    SDL_GL_SwapWindow(floor.window);
    glDeleteTextures(3, textures);
    SDL_GL_DeleteContext(floor.context);
    SDL_DestroyWindow(floor.window);
    SDL_Quit();
    return 0;
}
