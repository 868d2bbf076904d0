// The floor of start-up, idle and memory: the least an SDL program does to show an OpenGL frame
// in a window of the demos' size and the framework's format. It makes its window and context,
// clears, swaps once and ends; with "wait" it then waits for input until it is closed.
#include <SDL.h>

#include "floor_window.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool wait = argc > 1 && std::strcmp(argv[1], "wait") == 0;
    FloorWindow floor;
    if (!OpenFloorWindow("floor", floor))
        return 1;
    SDL_Window* window = floor.window;
    SDL_GLContext context = floor.context;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    if (wait) {
        SDL_Event event;
        while (SDL_WaitEvent(&event) == 1 && event.type != SDL_QUIT) {
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
