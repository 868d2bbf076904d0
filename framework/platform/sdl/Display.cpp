// The display connection and the GL attributes every window is made with.
#include "State.h"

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

} // namespace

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

} // namespace backend
