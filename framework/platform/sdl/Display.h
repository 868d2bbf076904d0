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
};

namespace display {

// Drawable pixels per window coordinate of the window numbered `windowId`; 1 for none.
float PixelScaleOf(std::uint32_t windowId);

} // namespace display
