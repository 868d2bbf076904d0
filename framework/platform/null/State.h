// The null backend's windows, contexts and process state: windows are offscreen surfaces with a
// real OpenGL context (Mesa's EGL on its surfaceless platform), shown to nobody. Internal to the
// backend.
#pragma once

#include <EGL/egl.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/Messages.h"

struct NativeWindow;

// A window's drawing surface: a pbuffer of the window's client size, made once the window has
// its format. A pbuffer has one colour buffer, which OpenGL reads and draws as the back one.
struct DeviceContext {
    NativeWindow* window = nullptr;
    int pixelFormat = 0; // the EGL config's id
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
};

// A window has no frame: its outer size is its client area's.
struct NativeWindow {
    std::uint32_t id = 0;
    int width = 0, height = 0;
    int normalWidth = 0, normalHeight = 0; // the size to go back to from maximised
    bool maximized = false;
    DeviceContext dc;
};

struct PostedMessage {
    std::uint32_t windowId = 0;
    TMessage message;
};

struct BackendState {
    EGLDisplay display = EGL_NO_DISPLAY;
    std::uint32_t nextWindow = 1;
    // What the windows report of themselves (a new size), delivered by the loop's next turn, as
    // a window system's events are; only the loop's thread touches it.
    std::deque<PostedMessage> posted;
    // WakeLoop's signal, from any thread.
    std::mutex lock;
    std::condition_variable wake;
    bool woken = false;
};
