// What the null backend's rooms share of its EGL surfaces. Internal to the backend.
#pragma once

#include <string>

struct DeviceContext;

namespace null {

// The calling thread's last EGL error, as "EGL error 0x3003".
std::string EglError();

// Gives the device context's surface its window's new size, where it has one; still current
// where it was.
void ResizeSurface(DeviceContext& dc);
// Frees the device context's surface, where it has one.
void FreeSurface(DeviceContext& dc);

} // namespace null
