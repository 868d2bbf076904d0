// The connection to the display and the native windows on it. Internal to the platform layer.
#pragma once

#include <SDL.h>

#include "Forms.h"

struct DeviceContext {
    NativeWindow* window = nullptr;
    int pixelFormat = 0;
};

struct NativeWindow {
    SDL_Window* sdl = nullptr;
    TForm* form = nullptr;
    DeviceContext dc;
    bool frameApplied = false;
};

namespace display {

// Opens the video subsystem; false (and the reason in `error`) when there is no display.
bool Open(String& error);
void Close();
bool IsOpen();
// True when the video driver can show windows to a person (not offscreen or dummy).
bool IsVisible();

NativeWindow* CreateWindow(TForm* form, const TFormLayout& layout, const String& caption);
void DestroyWindow(NativeWindow* window);
NativeWindow* FindWindow(Uint32 windowID);
float PixelScale(const NativeWindow* window);

} // namespace display
