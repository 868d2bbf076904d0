// The SDL backend's native windows and the calls its rooms share; its process state is the
// desktop part's (linux/State.h). Internal to the backend.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/PlatformState.h"

struct NativeWindow;

struct DeviceContext {
    NativeWindow* window = nullptr;
    int pixelFormat = 0;
};

struct NativeWindow {
    SDL_Window* sdl = nullptr;
    DeviceContext dc;
    bool frameApplied = false;
    // Maximised or restored: the state last asked for, or the window manager's own change.
    bool maximized = false;
    Uint64 askedAt = 0; // SDL_GetTicks64() of the last request
    InputState input;   // what the translation of this window's events carries
};

namespace display {

// Drawable pixels per window coordinate of the window numbered `windowId`; 1 for none.
float PixelScaleOf(std::uint32_t windowId);

// Whether the window manager's report that the window is now maximised (or restored) is news
// for its form. A report against the state asked for just before answers an earlier request
// that a later one overtook: it is dropped, and the later request is made again.
bool TakeStateReport(std::uint32_t windowId, bool maximized);

// SDL's quit event means the session asks the program to end, or, on some drivers, that the
// connection to the display failed: then the program ends as for a lost display.
void EndIfDisplayLost();

// After the last box has closed: a button released while the box was open was released where
// SDL did not see it (the box took the pointer), so SDL still has it held and would drop the
// next press. Each such release is handed to SDL now, as the display server has the buttons.
void CatchUpButtons();

} // namespace display
