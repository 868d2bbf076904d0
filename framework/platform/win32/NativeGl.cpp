// Device contexts, pixel formats and WGL contexts.
#include "NativeGl.h"

#include <windows.h>

#include <cstring>

namespace win32 {
namespace {

HDC Native(DcHandle dc) {
    return static_cast<HDC>(dc);
}

// Descriptor() copies exactly this many bytes from an untyped pointer, so a difference in size
// would read past the caller's descriptor or leave part of it behind.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == kPixelFormatDescriptorSize,
              "the platform's descriptor mirrors the system's");

// Copied byte by byte into a local, so the caller's pointer needs neither the system's type nor
// its alignment.
PIXELFORMATDESCRIPTOR Descriptor(const void* descriptor) {
    PIXELFORMATDESCRIPTOR pfd;
    std::memcpy(&pfd, descriptor, sizeof pfd);
    return pfd;
}

} // namespace

DcHandle WindowDc(WindowHandle window) {
    return GetDC(static_cast<HWND>(window));
}

int ChooseFormat(DcHandle dc, const void* descriptor) {
    const PIXELFORMATDESCRIPTOR pfd = Descriptor(descriptor);
    return ChoosePixelFormat(Native(dc), &pfd);
}

int CurrentFormat(DcHandle dc) {
    return GetPixelFormat(Native(dc));
}

bool SetFormat(DcHandle dc, int format, const void* descriptor) {
    const PIXELFORMATDESCRIPTOR pfd = Descriptor(descriptor);
    return SetPixelFormat(Native(dc), format, &pfd) != FALSE;
}

// The device context must have its pixel format by now, so SetFormat() comes first. The new
// context is not made current here; that takes MakeGlCurrent().
GlHandle CreateGlContext(DcHandle dc) {
    return wglCreateContext(Native(dc));
}

bool MakeGlCurrent(DcHandle dc, GlHandle rc) {
    // With no context `dc` is ignored, so a caller that is shutting down may pass any value for
    // it.
    if (!rc)
        return wglMakeCurrent(nullptr, nullptr) != FALSE;
    return wglMakeCurrent(Native(dc), static_cast<HGLRC>(rc)) != FALSE;
}

bool DeleteGlContext(GlHandle rc) {
    return wglDeleteContext(static_cast<HGLRC>(rc)) != FALSE;
}

GlHandle CurrentGlContext() {
    return wglGetCurrentContext();
}

bool Swap(DcHandle dc) {
    return SwapBuffers(Native(dc)) != FALSE;
}

// The entry point is looked up through the current context, so this has an effect only after
// MakeGlCurrent(). Where the lookup gives null, the swap interval stays as it was.
void SwapWithoutVsync() {
    using SwapInterval = BOOL(WINAPI*)(int);
    // Through a plain function pointer type: the entry point's real type is not PROC's.
    using Plain = void (*)();
    if (auto setInterval = reinterpret_cast<SwapInterval>(
            reinterpret_cast<Plain>(wglGetProcAddress("wglSwapIntervalEXT"))))
        setInterval(0);
}

} // namespace win32
