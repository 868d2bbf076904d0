// WGL and the GDI calls around it, on opaque handles. Internal to the platform layer; includes
// no Windows header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "NativeWindows.h"

namespace win32 {

using DcHandle = void*;
using GlHandle = void*;

// A pixel format descriptor in the system's own layout: the platform's PIXELFORMATDESCRIPTOR
// mirrors it field by field, so it is handed over as it is.
constexpr std::size_t kPixelFormatDescriptorSize = 40;

// The window's own device context (its class gives each window one for its whole life).
DcHandle WindowDc(WindowHandle window);

// 0 when nothing fits; the reason then comes from LastErrorText().
int ChooseFormat(DcHandle dc, const void* descriptor);
// The format already set on the device context, 0 when none is.
int CurrentFormat(DcHandle dc);
bool SetFormat(DcHandle dc, int format, const void* descriptor);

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
