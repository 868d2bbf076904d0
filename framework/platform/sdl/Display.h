// The SDL backend's native windows and its connection to the display. Internal to the backend.
#pragma once

#include <SDL.h>

#include <cstdint>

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
};

namespace display {

// Drawable pixels per window coordinate of the window numbered `windowId`; 1 for none.
float PixelScaleOf(std::uint32_t windowId);

// Whether the window manager's report that the window is now maximised (or restored) is news
// for its form. A report against the state asked for just before answers an earlier request
// that a later one overtook: it is dropped, and the later request is made again.
bool TakeStateReport(std::uint32_t windowId, bool maximized);

} // namespace display
