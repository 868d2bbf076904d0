// WGL and the GDI calls around it, on opaque handles. Internal to the platform layer; includes
// no Windows header.
#pragma once

#include <cstdint>

#include "NativeWindows.h"

namespace win32 {

using DcHandle = void*;
using GlHandle = void*;

// The fields of a pixel format request that a choice depends on.
struct PixelFormatRequest {
    std::uint32_t flags = 0;
    std::uint8_t pixelType = 0;
    std::uint8_t colorBits = 0;
    std::uint8_t alphaBits = 0;
    std::uint8_t accumBits = 0;
    std::uint8_t depthBits = 0;
    std::uint8_t stencilBits = 0;
    std::uint8_t auxBuffers = 0;
    std::uint8_t layerType = 0;
};

// The window's own device context (its class gives each window one for its whole life).
DcHandle WindowDc(WindowHandle window);

// 0 when nothing fits; the reason then comes from LastErrorText().
int ChooseFormat(DcHandle dc, const PixelFormatRequest& request);
// The format already set on the device context, 0 when none is.
int CurrentFormat(DcHandle dc);
bool SetFormat(DcHandle dc, int format, const PixelFormatRequest& request);

GlHandle CreateGlContext(DcHandle dc);
// A null context makes no context current.
bool MakeGlCurrent(DcHandle dc, GlHandle rc);
bool DeleteGlContext(GlHandle rc);
// The calling thread's current context, null when none is.
GlHandle CurrentGlContext();
bool Swap(DcHandle dc);
// Swaps of the current context stop waiting for the display's refresh, where the driver lets
// them.
void SwapWithoutVsync();

} // namespace win32
