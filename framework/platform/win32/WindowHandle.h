// A native window's handle as the backend's headers name it, without windows.h. Internal to the
// platform layer.
#pragma once

namespace win32 {

using WindowHandle = void*; // the window's HWND

} // namespace win32
