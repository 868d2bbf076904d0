// The page as the display, and the forms' windows as its canvases, registered in the platform
// state under the canvas's number.
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "Web.h"
#include "platform/Backend.h"
#include "platform/Forms.h"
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

web::Page& web::ThePage() {
    static auto* page = new Page;
    return *page;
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
    Platform().displayOpen = true;
    return true;
}

void CloseDisplay() {
    Platform().displayOpen = false;
}

bool DisplayVisible() {
    return Platform().displayOpen;
}

// The page has one process: nothing is forked.
bool MayTearDown() {
    return true;
}

HWND NewWindow(TForm* form, const TFormLayout& layout, const String& caption) {
    web::Page& page = web::ThePage();
    auto* window = new NativeWindow;
    window->id = page.nextWindow++;
    window->selector = "#lumora-" + std::to_string(window->id);
    window->dc.window = window;
    NewCanvas(static_cast<int>(window->id), std::max(layout.Width, 1), std::max(layout.Height, 1),
              caption.c_str());
    window->width = BackingPixels(std::max(layout.Width, 1));
    window->height = BackingPixels(std::max(layout.Height, 1));
    emscripten_set_canvas_element_size(window->selector.c_str(), window->width, window->height);
    web::Listen(*window);
    if (page.keyWindow == 0)
        page.keyWindow = window->id;
    Platform().AddWindow({window->id, window, form});
    return window;
}

void FreeWindow(HWND window) {
    if (!window)
        return;
    Platform().RemoveWindow(window);
    FreeCanvas(static_cast<int>(window->id));
    web::Page& page = web::ThePage();
    if (page.keyWindow == window->id)
        page.keyWindow = 0;
    delete window;
}

void ClientSizeOf(HWND window, int& width, int& height) {
    width = window->width;
    height = window->height;
}

// The canvas takes the size in CSS pixels that gives it these pixels at the pixel ratio.
void ResizeClient(HWND window, int width, int height) {
    const double ratio = emscripten_get_device_pixel_ratio();
    emscripten_set_element_css_size(window->selector.c_str(), std::max(1.0, width / ratio),
                                    std::max(1.0, height / ratio));
    web::TakeCanvasSize(*window);
}

void SetTitle(HWND window, const String& caption) {
    SetCanvasTitle(static_cast<int>(window->id), caption.c_str());
}

// A canvas has no frame: the layout's size is the canvas's.
void Reveal(HWND window, const TFormLayout&) {
    ShowCanvas(static_cast<int>(window->id), true);
    web::TakeCanvasSize(*window);
}

void Conceal(HWND window) {
    ShowCanvas(static_cast<int>(window->id), false);
}

} // namespace backend
