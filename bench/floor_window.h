// The window and context the floor programs draw in: the demos' size and the framework's
// pixel format (kFormatOkna), made with plain SDL and nothing of ours but that constant.
#pragma once

#include <SDL.h>

#include <cstdio>

#include "FormatOkna.h"

struct FloorWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// False, with SDL's reason on standard error, when there is no window or context.
inline bool OpenFloorWindow(const char* name, FloorWindow& out) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: %s\n", name, SDL_GetError());
        return false;
    }
    const int kanal = kFormatOkna.BityKoloru / 4;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kanal);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kanal);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kanal);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kFormatOkna.BityGlebi);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, kFormatOkna.PodwojnyBufor ? 1 : 0);
    out.window = SDL_CreateWindow(name, 193, 169, 870, 500,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                      SDL_WINDOW_ALLOW_HIGHDPI);
    out.context = out.window ? SDL_GL_CreateContext(out.window) : nullptr;
    if (!out.context) {
        std::fprintf(stderr, "%s: %s\n", name, SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    return true;
}
