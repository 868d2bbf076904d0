// The window's OpenGL capability: device context, pixel format, buffer swap and rendering
// contexts. Failures come back as values (index 0, a result other than 1, a null context,
// false), and the reason goes to standard error for the developer.
#pragma once

#include <cstdint>

#include "PixelFormat.h"
#include "Types.h"

using HDC = struct DeviceContext*;
using HGLRC = struct RenderingContext*;

constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x00000001;
constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x00000020;
constexpr std::uint8_t PFD_TYPE_RGBA = 0;
constexpr std::uint8_t PFD_MAIN_PLANE = 0;

using PIXELFORMATDESCRIPTOR = PixelFormatDescriptor;

// The device context of a window (one per window; asking again gives the same one).
HDC GetDeviceContext(HWND window);
void ReleaseDeviceContext(HWND window, HDC dc);

// A format index above 0 when the descriptor can be served, 0 when it cannot.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
// 1 on success. A window takes its pixel format once.
int SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* pfd);
bool SwapBuffers(HDC dc);
// True when a frame drawn into `dc` now would not be seen: where the display takes frames at
// its own pace (a web page's animation frames), the window is sent WM_PAINT when the display
// is ready for its next one, and the frame is best drawn then. Always false on the desktop,
// where every frame drawn is shown.
bool FrameWaitsForDisplay(HDC dc);

// Null on failure.
HGLRC CreateRenderingContext(HDC dc);
// Making a null context current makes no context current, and succeeds.
bool MakeCurrent(HDC dc, HGLRC rc);
bool DeleteRenderingContext(HGLRC rc);
HGLRC CurrentRenderingContext();

// Test seam: make the next calls of a kind fail, as a broken OpenGL would. Also set from the
// environment variable LUMORA_GL_FAULTS at start-up: a comma-separated list of
// "pixelformat", "context" and "current".
struct GlFaults {
    bool SetPixelFormat = false;
    bool CreateContext = false;
    bool MakeCurrent = false;
};
void SetGlFaults(GlFaults faults);
