// What the backend asks of X11 and Wayland themselves, past SDL, about the windows SDL made.
// Internal to the SDL backend; kept apart from the form headers, whose names (Screen, Window)
// Xlib's would clash with, so this header shows SDL's types only.
#pragma once

#include <SDL.h>

namespace x11 {

struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Whether the window manager says it puts frames around windows and tells their size
// (_NET_FRAME_EXTENTS among _NET_SUPPORTED). False off X11.
bool WindowManagerTellsFrames(SDL_Window* window);
// The frame the window manager has put around the window, once it has said so; false before.
bool FrameOf(SDL_Window* window, Frame& frame);

// The mouse buttons held down now as the X server has them (SDL_BUTTON_LMASK, ...); false off
// X11.
bool HeldButtons(SDL_Window* window, Uint32& buttons);
// Has SDL take `button` (SDL_BUTTON_LEFT, ...) as released at (x, y): an X release event sent
// to the window, which SDL reads as it reads the server's, before any event the server sends
// later.
void SendRelease(SDL_Window* window, Uint8 button, int x, int y);

} // namespace x11

namespace wayland {

// Whether SDL's connection to the compositor has failed: SDL 2.26 says so only with its quit
// event, as when the session asks the program to end.
bool ConnectionLost(SDL_Window* window);

} // namespace wayland
