// The page's input to the framework's messages: keys and the wheel through html5.h, the
// pointer through page.js's listeners (html5.h has no pointer events, and capture needs them),
// the canvas's size as the page's layout and full screen change it.
#include <emscripten.h>

#include <cmath>
#include <cstdint>

#include "KeyTable.h"
#include "State.h"
#include "platform/Backend.h"
#include "platform/InputMessages.h"
#include "platform/PlatformState.h"

namespace {

struct ButtonMessages {
    int dom;             // the bit of PointerEvent.buttons
    std::uintptr_t held; // MK_*BUTTON
    std::uint32_t down;
    std::uint32_t up;
};

constexpr ButtonMessages kButtons[] = {
    {1, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP},
    {2, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP},
    {4, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP},
};

// The wheel's movement a notch stands for in each of WheelEvent's modes: pixels (Chromium,
// Safari), lines (Firefox), pages.
constexpr double kPixelsANotch = 100;
constexpr double kLinesANotch = 3;

std::uint8_t ShiftBits(bool shift, bool alt, bool ctrl) {
    return static_cast<std::uint8_t>((shift ? ssShift : 0) | (alt ? ssAlt : 0) |
                                     (ctrl ? ssCtrl : 0));
}

std::uintptr_t MouseKeys(std::uintptr_t buttons, std::uint8_t shift) {
    return buttons | ((shift & ssShift) ? MK_SHIFT : 0) | ((shift & ssCtrl) ? MK_CONTROL : 0);
}

// CSS pixels to the canvas's pixels, kept within the 16-bit halves of a point.
int ToPixels(double css) {
    const double pixels = std::floor(css * emscripten_get_device_pixel_ratio());
    if (std::isnan(pixels))
        return 0;
    return static_cast<int>(pixels < INT16_MIN   ? INT16_MIN
                            : pixels > INT16_MAX ? INT16_MAX
                                                 : pixels);
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const WORD key = VirtualKeyOf(event->code, event->key);
    if (key == 0)
        return EM_FALSE;
    const std::uint8_t shift = ShiftBits(event->shiftKey, event->altKey, event->ctrlKey);
    const std::uint32_t window = TheBackend().keyWindow;
    if (NativeWindow* target = web::WindowOf(window))
        target->input.shift = shift;
    web::Post(window, KeyMessage(type == EMSCRIPTEN_EVENT_KEYDOWN, key, shift));
    // While a box is open its button takes Enter and space.
    return Platform().openBoxes == 0 && KeepsFromBrowser(key);
}

// `notches` away from the user, over (x, y) CSS pixels in canvas `id`.
void PostWheel(std::uint32_t id, double notches, double x, double y) {
    NativeWindow* window = web::WindowOf(id);
    if (!window)
        return;
    InputState& input = window->input;
    const WheelNotches wheel = TakeWheelNotches(input.wheelRemainder, notches * WHEEL_DELTA,
                                                MouseKeys(input.buttons, input.shift),
                                                MakePointParam(ToPixels(x), ToPixels(y)));
    for (std::size_t i = 0; i < wheel.count; ++i)
        web::Post(id, wheel.message);
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* data) {
    const double perNotch = event->deltaMode == DOM_DELTA_PIXEL  ? kPixelsANotch
                            : event->deltaMode == DOM_DELTA_LINE ? kLinesANotch
                                                                 : 1;
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data));
    if (NativeWindow* window = web::WindowOf(id))
        window->input.shift =
            ShiftBits(event->mouse.shiftKey, event->mouse.altKey, event->mouse.ctrlKey);
    // Down the page is towards the user.
    PostWheel(id, -event->deltaY / perNotch, event->mouse.targetX, event->mouse.targetY);
    return EM_TRUE; // the page does not scroll
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    for (const WindowRecord& record : Platform().windows)
        web::TakeCanvasSize(*record.window);
    return EM_FALSE;
}

// clang-format off
EM_JS(void, FitCanvas, (int id), { Module.lumora.fitCanvas(id); });
// clang-format on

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

} // namespace

// page.js: the pointer over canvas `id` at (x, y) CSS pixels in it, with `buttons` held after
// the event; `kind` 0 for a move. A change of the buttons held is a press or release of each
// button that changed.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_pointer(int id, int kind, int buttons, double x,
                                                        double y, int shift) {
    const auto window = static_cast<std::uint32_t>(id);
    NativeWindow* native = web::WindowOf(window);
    if (!native)
        return;
    InputState& input = native->input;
    input.shift = static_cast<std::uint8_t>(shift & 7);
    const std::intptr_t point = MakePointParam(ToPixels(x), ToPixels(y));
    bool changed = false;
    for (const ButtonMessages& b : kButtons) {
        const bool now = (buttons & b.dom) != 0, before = (input.buttons & b.held) != 0;
        if (now == before)
            continue;
        changed = true;
        input.buttons = now ? input.buttons | b.held : input.buttons & ~b.held;
        web::Post(window,
                  TMessage{now ? b.down : b.up, MouseKeys(input.buttons, input.shift), point});
    }
    if (changed && (buttons & 7))
        TheBackend().keyWindow = window;
    if (kind == 0 && !changed)
        web::Post(window, TMessage{WM_MOUSEMOVE, MouseKeys(input.buttons, input.shift), point});
}

// page.js: fingers pinched over canvas `id` by `notches` of the camera's step (spread apart:
// positive, the camera comes closer, as a wheel turned towards the user).
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_zoom(int id, double notches, double x, double y) {
    PostWheel(static_cast<std::uint32_t>(id), -notches, x, y);
}

// page.js: the button under canvas `id` that saves its picture: F12 pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_save(int id) {
    web::Post(static_cast<std::uint32_t>(id), KeyMessage(true, VK_F12, 0));
    web::Post(static_cast<std::uint32_t>(id), KeyMessage(false, VK_F12, 0));
}

// page.js: a request for full screen was refused (no user action to allow it, say).
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_full_screen(int id, int) {
    if (NativeWindow* window = web::WindowOf(static_cast<std::uint32_t>(id))) {
        if (window->fullScreen)
            return;
        web::Post(window->id, TMessage{WM_SYSCOMMAND, SC_RESTORE, 0});
    }
}

void web::Listen(NativeWindow& window) {
    void* id = reinterpret_cast<void*>(static_cast<std::uintptr_t>(window.id));
    emscripten_set_wheel_callback(window.selector.c_str(), id, EM_FALSE, OnWheel);
    // Once for the page: keys go to the window last pressed in.
    BackendState& page = TheBackend();
    if (!page.listening) {
        page.listening = true;
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr,
                                                 EM_FALSE, OnFullScreen);
    }
}
