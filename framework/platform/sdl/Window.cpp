// The window state, mouse capture and screen size of Forms.h, and the platform's line of the
// help box, on SDL.
#include "Display.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/PlatformState.h"

String PlatformDescription() {
    return "Lumora dla Linuksa: okna OpenGL na SDL2";
}

void ShowWindow(HWND window, int command) {
    if (!window)
        return;
    const Uint32 flags = SDL_GetWindowFlags(window->sdl);
    if (command == SW_MAXIMIZE && !(flags & SDL_WINDOW_MAXIMIZED))
        SDL_MaximizeWindow(window->sdl);
    else if (command == SW_RESTORE && (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        SDL_RestoreWindow(window->sdl);
}

void SetCapture(HWND window) {
    if (window && backend::DisplayVisible())
        SDL_CaptureMouse(SDL_TRUE);
}

void ReleaseCapture() {
    if (backend::DisplayVisible())
        SDL_CaptureMouse(SDL_FALSE);
}

namespace {
SDL_Rect MainDisplayBounds() {
    SDL_Rect r{0, 0, 0, 0};
    if (Platform().displayOpen)
        SDL_GetDisplayBounds(0, &r);
    return r;
}
} // namespace

int TScreen::Width() const {
    return MainDisplayBounds().w;
}
int TScreen::Height() const {
    return MainDisplayBounds().h;
}
