// The window state, mouse capture and screen size of Forms.h, and the platform's line of the
// help box, in the page: maximised is the browser's full screen for the canvas.
#include <emscripten.h>

#include <cmath>

#include "Web.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/PlatformState.h"

String PlatformDescription() {
    return "Lumora w przeglądarce: WebGL 2 na WebAssembly";
}

namespace {

// clang-format off
EM_JS(void, AskFullScreen, (int id, bool on), { Module.lumora.fullScreen(id, on); });
EM_JS(void, Capture, (int id, bool on), { Module.lumora.capture(id, on); });
// clang-format on

int ScreenPixels(bool width) {
    int w = 0, h = 0;
    emscripten_get_screen_size(&w, &h);
    return static_cast<int>(std::lround((width ? w : h) * emscripten_get_device_pixel_ratio()));
}

} // namespace

// The browser allows full screen only soon after a key or a click, as Enter gives it; the page
// tells the form when it really changes (Input.cpp).
void ShowWindow(HWND window, int command) {
    if (!window)
        return;
    if (command == SW_MAXIMIZE && !window->fullScreen)
        AskFullScreen(static_cast<int>(window->id), true);
    else if (command == SW_RESTORE && window->fullScreen)
        AskFullScreen(static_cast<int>(window->id), false);
}

std::uintptr_t backend::HeldButtons() {
    return Platform().input.buttons;
}

void SetCapture(HWND window) {
    if (window)
        Capture(static_cast<int>(window->id), true);
}

void ReleaseCapture() {
    for (const WindowRecord& record : Platform().windows)
        Capture(static_cast<int>(record.window->id), false);
}

int TScreen::Width() const {
    return ScreenPixels(true);
}
int TScreen::Height() const {
    return ScreenPixels(false);
}
