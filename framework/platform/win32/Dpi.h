// The DPI of the monitor a window is on, and the frame the system draws around a client area
// at a DPI. Internal to the platform layer; includes no Windows header.
#pragma once

#include "WindowHandle.h"

namespace win32 {

// Windows' logical unit, a pixel at 96 DPI: a layout's sizes and positions are in it.
constexpr unsigned kLogicalDpi = 96;

// The DPI of the monitor the window is on, or the system's where the system cannot tell.
unsigned WindowDpi(WindowHandle window);

// The thickness of the frame on each side of the client area, in pixels, as the system draws
// it around a window of this one's style at `dpi`; where the system knows no other DPI than
// its own, the frame of its own.
struct FrameSize {
    int left = 0, top = 0, right = 0, bottom = 0;
};
FrameSize FrameOf(WindowHandle window, unsigned dpi);

// A length or coordinate in logical units in pixels at `dpi`, to the nearest, held within
// int's range.
int Scaled(int logical, unsigned dpi);

} // namespace win32
