// The forms' windows as the page's canvases, numbered as the canvases are: their size at the
// device's pixel ratio, caption, showing, state (maximised is the browser's full screen for
// the canvas), the mouse's capture and buttons.
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "State.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"

namespace {

// clang-format off
EM_JS(void, NewCanvas, (int id, int width, int height, const char* caption), {
    Module.lumora.newCanvas(id, width, height, UTF8ToString(caption));
});
EM_JS(void, FreeCanvas, (int id), { Module.lumora.freeCanvas(id); });
EM_JS(void, SetCanvasTitle, (int id, const char* caption), {
    Module.lumora.setTitle(id, UTF8ToString(caption));
});
EM_JS(void, ShowCanvas, (int id, bool visible), { Module.lumora.show(id, visible); });
EM_JS(void, AskFullScreen, (int id, bool on), { Module.lumora.fullScreen(id, on); });
EM_JS(void, Capture, (int id, bool on), { Module.lumora.capture(id, on); });
EM_JS(void, FitCanvas, (int id), { Module.lumora.fitCanvas(id); });
// clang-format on

// The pixels a canvas of `css` CSS pixels has at the device's pixel ratio, at least one.
int BackingPixels(double css) {
    const double pixels = std::round(css * emscripten_get_device_pixel_ratio());
    return pixels >= 1 && pixels <= 16384 ? static_cast<int>(pixels) : 1;
}

// Every canvas takes the pixels its CSS size now has.
void TakeAllCanvasSizes() {
    for (const WindowRecord& record : Platform().windows)
        web::TakeCanvasSize(*record.window);
}

// The page's layout changed.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    TakeAllCanvasSizes();
    return EM_FALSE;
}

// Full screen is the canvas's: the form is told it is maximised, or restored, as it changes.
EM_BOOL OnFullScreen(int, const EmscriptenFullscreenChangeEvent* event, void*) {
    for (const WindowRecord& record : Platform().windows) {
        NativeWindow& window = *record.window;
        const bool full = event->isFullscreen && window.selector.substr(1) == event->id;
        FitCanvas(static_cast<int>(window.id));
        web::TakeCanvasSize(window);
        if (full != window.fullScreen) {
            window.fullScreen = full;
            web::Post(window.id, TMessage{WM_SYSCOMMAND, full ? SC_MAXIMIZE : SC_RESTORE, 0});
        }
    }
    return EM_FALSE;
}

// Once for the page: its layout's changes reach the canvases.
void FollowLayout(BackendState& page) {
    if (page.followingLayout)
        return;
    page.followingLayout = true;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                             OnFullScreen);
}

} // namespace

// page.js: the device's pixel ratio changed (the browser's zoom, another screen); every canvas
// takes the pixels its CSS size now has.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_pixel_ratio() {
    TakeAllCanvasSizes();
}

void web::TakeCanvasSize(NativeWindow& window) {
    // A hidden canvas has no size on the page: it keeps the one it has.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(window.selector.c_str(), &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0)
        return;
    const int width = BackingPixels(cssWidth), height = BackingPixels(cssHeight);
    if (width == window.width && height == window.height)
        return;
    window.width = width;
    window.height = height;
    emscripten_set_canvas_element_size(window.selector.c_str(), width, height);
    Post(window.id, TMessage{WM_SIZE, 0, MakeSizeParam(width, height)});
}

namespace backend {

NativeWindow* NewWindow(const Place& place, const String& caption, String&) {
    BackendState& page = TheBackend();
    auto* window = new NativeWindow;
    window->id = page.nextWindow++;
    window->selector = "#lumora-" + std::to_string(window->id);
    window->dc.window = window;
    const int width = std::max(place.width, 1), height = std::max(place.height, 1);
    NewCanvas(static_cast<int>(window->id), width, height, caption.c_str());
    window->width = BackingPixels(width);
    window->height = BackingPixels(height);
    emscripten_set_canvas_element_size(window->selector.c_str(), window->width, window->height);
    web::Listen(*window);
    FollowLayout(page);
    if (page.keyWindow == 0)
        page.keyWindow = window->id;
    return window;
}

void FreeWindow(NativeWindow* window) {
    FreeCanvas(static_cast<int>(window->id));
    BackendState& page = TheBackend();
    if (page.keyWindow == window->id)
        page.keyWindow = 0;
    delete window;
}

std::uint32_t WindowNumber(NativeWindow* window) {
    return window->id;
}

void ClientSizeOf(NativeWindow* window, int& width, int& height) {
    width = window->width;
    height = window->height;
}

// The canvas takes the size in CSS pixels that gives it these pixels at the pixel ratio.
void ResizeClient(NativeWindow* window, int width, int height) {
    const double ratio = emscripten_get_device_pixel_ratio();
    emscripten_set_element_css_size(window->selector.c_str(), std::max(1.0, width / ratio),
                                    std::max(1.0, height / ratio));
    web::TakeCanvasSize(*window);
}

void SetTitle(NativeWindow* window, const String& caption) {
    SetCanvasTitle(static_cast<int>(window->id), caption.c_str());
}

// A canvas has no frame: the layout's size is the canvas's.
void Reveal(NativeWindow* window, const Place&) {
    ShowCanvas(static_cast<int>(window->id), true);
    web::TakeCanvasSize(*window);
}

void Conceal(NativeWindow* window) {
    ShowCanvas(static_cast<int>(window->id), false);
}

} // namespace backend

// The page tells the form when full screen really changes (OnFullScreen).
bool backend::IsMaximized(NativeWindow* window) {
    return window->fullScreen;
}

// A page has no minimised state of its own: a hidden tab only takes no turns and draws nothing.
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
