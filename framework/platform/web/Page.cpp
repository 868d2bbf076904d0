// The page as the display, and the forms' windows as its canvases, numbered as the canvases
// are.
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "Web.h"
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
// clang-format on

// The pixels a canvas of `css` CSS pixels has at the device's pixel ratio, at least one.
int BackingPixels(double css) {
    const double pixels = std::round(css * emscripten_get_device_pixel_ratio());
    return pixels >= 1 && pixels <= 16384 ? static_cast<int>(pixels) : 1;
}

} // namespace

// page.js: the device's pixel ratio changed (the browser's zoom, another screen); every canvas
// takes the pixels its CSS size now has.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_pixel_ratio() {
    for (const WindowRecord& record : Platform().windows)
        web::TakeCanvasSize(*record.window);
}

BackendState* backend::NewState() {
    return new BackendState;
}

BackendState& web::ThePage() {
    return *Platform().backend;
}

NativeWindow* web::WindowOf(std::uint32_t id) {
    const WindowRecord* record = Platform().FindWindowRecord(id);
    return record ? record->window : nullptr;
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

bool OpenDisplay(String&) {
    return true;
}

void CloseDisplay() {}

// The page is in front of a person once the program has opened it (under node, the tests'
// wasm has no page).
bool DisplayVisible() {
    return Platform().displayOpen;
}

// The page has one process: nothing is forked.
bool MayTearDown() {
    return true;
}

NativeWindow* NewWindow(const Place& place, const String& caption, String&) {
    BackendState& page = web::ThePage();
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
    if (page.keyWindow == 0)
        page.keyWindow = window->id;
    return window;
}

void FreeWindow(NativeWindow* window) {
    FreeCanvas(static_cast<int>(window->id));
    BackendState& page = web::ThePage();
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
