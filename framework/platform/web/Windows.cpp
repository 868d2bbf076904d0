// The window state, mouse capture and screen size in the page, and the help box's line on what
// the program runs on: maximised is the browser's full screen for the canvas.
#include <emscripten.h>

#include <cmath>

#include "Web.h"
#include "platform/Backend.h"

std::string backend::Description() {
    return "Lumora w przeglądarce: WebGL 2 na WebAssembly";
}

namespace {

// clang-format off
EM_JS(void, AskFullScreen, (int id, bool on), { Module.lumora.fullScreen(id, on); });
EM_JS(void, Capture, (int id, bool on), { Module.lumora.capture(id, on); });
// clang-format on

} // namespace

// The page tells the form when full screen really changes (Input.cpp).
bool backend::IsMaximized(NativeWindow* window) {
    return window->fullScreen;
}

// A page has no minimised state of its own: a hidden tab only stops getting frames.
bool backend::IsMinimized(NativeWindow*) {
    return false;
}

// The browser allows full screen only soon after a key or a click, as Enter gives it.
void backend::SetMaximized(NativeWindow* window, bool maximized) {
    AskFullScreen(static_cast<int>(window->id), maximized);
}

// The page's record of the pointer's buttons over its canvases.
std::uintptr_t backend::HeldButtons() {
    std::uintptr_t held = 0;
    for (const WindowRecord& record : Platform().windows)
        held |= record.window->input.buttons;
    return held;
}

void backend::CaptureMouse(NativeWindow* window) {
    if (window) {
        Capture(static_cast<int>(window->id), true);
        return;
    }
    for (const WindowRecord& record : Platform().windows)
        Capture(static_cast<int>(record.window->id), false);
}

void backend::ScreenSize(int& width, int& height) {
    emscripten_get_screen_size(&width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    width = static_cast<int>(std::lround(width * ratio));
    height = static_cast<int>(std::lround(height * ratio));
}
