// The display connection, the GL attributes every window is made with, and the SDL windows
// behind the forms, registered in the platform state under SDL's window ids.
#include "Display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Desktop.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"

namespace {

bool RequestedByName(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && driver && SDL_strcasecmp(wanted, driver) == 0;
}

bool Headless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

float PixelScale(SDL_Window* window) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

} // namespace

float display::PixelScaleOf(std::uint32_t windowId) {
    const WindowRecord* record = Platform().FindWindowRecord(windowId);
    return record ? PixelScale(record->window->sdl) : 1.0f;
}

void display::EndIfDisplayLost() {
    const std::vector<WindowRecord>& windows = Platform().windows;
    if (!windows.empty())
        desktop::EndIfConnectionLost(windows.front().window->sdl);
}

namespace backend {

bool OpenDisplay(String& error) {
    const desktop::VideoStart start;
    if (!start.Refusal().empty()) {
        error = start.Refusal();
        return false;
    }
    const int failed = start.Run([] { return SDL_InitSubSystem(SDL_INIT_VIDEO); });
    // SDL falls back to a driver that shows nothing when no display can be opened; a
    // program that runs invisibly helps nobody, so that counts as no display unless asked for.
    const char* driver = failed ? nullptr : SDL_GetCurrentVideoDriver();
    if (failed || (Headless(driver) && !RequestedByName(driver))) {
        error = "brak serwera wyświetlania (" + start.Tried() + ")";
        if (failed)
            error += String(": ") + SDL_GetError();
        else
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The window's visual is chosen when it is made, so every window is made with the one
    // format the framework asks for: RGBA, 16 depth bits, double buffered.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    desktop::VideoStarted(driver);
    return true;
}

void CloseDisplay() {
    desktop::VideoStopping();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DisplayVisible() {
    return Platform().displayOpen && !Headless(SDL_GetCurrentVideoDriver());
}

NativeWindow* NewWindow(const Place& place, const String& caption, String& error) {
    SDL_Window* sdl = SDL_CreateWindow(
        caption.c_str(), place.left, place.top, std::max(place.width, 1), std::max(place.height, 1),
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl) {
        error = SDL_GetError();
        return nullptr;
    }
    auto* window = new NativeWindow;
    window->sdl = sdl;
    window->dc.window = window;
    return window;
}

void FreeWindow(NativeWindow* window) {
    SDL_DestroyWindow(window->sdl);
    delete window;
}

std::uint32_t WindowNumber(NativeWindow* window) {
    return SDL_GetWindowID(window->sdl);
}

void ClientSizeOf(NativeWindow* window, int& width, int& height) {
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
}

void ResizeClient(NativeWindow* window, int width, int height) {
    const float scale = PixelScale(window->sdl);
    SDL_SetWindowSize(window->sdl, std::max(1, static_cast<int>(width / scale)),
                      std::max(1, static_cast<int>(height / scale)));
}

void SetTitle(NativeWindow* window, const String& caption) {
    SDL_SetWindowTitle(window->sdl, caption.c_str());
}

void Reveal(NativeWindow* window, const Place& place) {
    SDL_ShowWindow(window->sdl);
    // The resource gives the outer size; once the window manager has framed the window, take
    // the frame off the client area so the whole window has the size the resource asks for.
    if (window->frameApplied)
        return;
    desktop::Frame frame;
    const desktop::FrameAnswer answer = desktop::FrameOf(window->sdl, frame);
    const bool known = answer == desktop::FrameAnswer::Known ||
                       (answer == desktop::FrameAnswer::NotTold &&
                        SDL_GetWindowBordersSize(window->sdl, &frame.top, &frame.left,
                                                 &frame.bottom, &frame.right) == 0);
    if (known && frame.top + frame.left + frame.bottom + frame.right > 0) {
        SDL_SetWindowSize(window->sdl, std::max(1, place.width - frame.left - frame.right),
                          std::max(1, place.height - frame.top - frame.bottom));
        window->frameApplied = true;
    }
}

void Conceal(NativeWindow* window) {
    SDL_HideWindow(window->sdl);
}

} // namespace backend
