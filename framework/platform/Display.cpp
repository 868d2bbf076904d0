// The display connection, the GL attributes every window is made with, and the registry that
// maps SDL's window ids to our windows.
#include "Display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "XErrors.h"

namespace {

bool open_ = false;
// Never destroyed: forms, and with them their windows, are destroyed while the program
// exits, after statics of this file may already be gone.
std::vector<NativeWindow*>& Windows() {
    static auto* windows = new std::vector<NativeWindow*>;
    return *windows;
}

bool RequestedByName(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && driver && SDL_strcasecmp(wanted, driver) == 0;
}

bool Headless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

namespace display {

bool Open(String& error) {
    if (open_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL falls back to a driver that shows nothing when no display can be opened; a
    // program that runs invisibly helps nobody, so that counts as no display unless asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (Headless(driver) && !RequestedByName(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "brak serwera wyświetlania (czy zmienna DISPLAY jest ustawiona?)";
        return false;
    }
    // The window's visual is chosen when it is made, so every window is made with the one
    // format the framework asks for: RGBA, 16 depth bits, double buffered.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (driver && std::strcmp(driver, "x11") == 0)
        ReportXErrorsInsteadOfExiting();
    open_ = true;
    return true;
}

void Close() {
    if (!open_)
        return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    open_ = false;
}

bool IsOpen() {
    return open_;
}

bool IsVisible() {
    return open_ && !Headless(SDL_GetCurrentVideoDriver());
}

NativeWindow* CreateWindow(TForm* form, const TFormLayout& layout, const String& caption) {
    if (!open_) {
        std::fprintf(stderr, "lumora: a window was asked for before the display was opened\n");
        return nullptr;
    }
    const int w = std::max(layout.Width, 1), h = std::max(layout.Height, 1);
    SDL_Window* sdl = SDL_CreateWindow(caption.c_str(), layout.Left, layout.Top, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl) {
        std::fprintf(stderr, "lumora: cannot create a window: %s\n", SDL_GetError());
        return nullptr;
    }
    auto* window = new NativeWindow;
    window->sdl = sdl;
    window->form = form;
    window->dc.window = window;
    Windows().push_back(window);
    return window;
}

void DestroyWindow(NativeWindow* window) {
    if (!window)
        return;
    auto& windows = Windows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    SDL_DestroyWindow(window->sdl);
    delete window;
}

NativeWindow* FindWindow(Uint32 windowID) {
    for (NativeWindow* w : Windows())
        if (SDL_GetWindowID(w->sdl) == windowID)
            return w;
    return nullptr;
}

float PixelScale(const NativeWindow* window) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window->sdl, &ww, &wh);
    SDL_GL_GetDrawableSize(window->sdl, &dw, &dh);
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

} // namespace display
