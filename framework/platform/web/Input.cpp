// The page's input to the framework's messages: keys and the wheel through html5.h, the
// pointer through page.js's listeners (html5.h has no pointer events, and capture needs them).
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "Translate.h"
#include "State.h"
#include "platform/Backend.h"
#include "platform/InputMessages.h"
#include "platform/PlatformState.h"

namespace {

Modifiers ModifiersOf(EM_BOOL shift, EM_BOOL alt, EM_BOOL ctrl) {
    return {shift != 0, alt != 0, ctrl != 0};
}

CanvasPoint At(double x, double y) {
    return {x, y, emscripten_get_device_pixel_ratio()};
}

void PostAll(std::uint32_t window, const std::vector<TMessage>& messages) {
    for (const TMessage& message : messages)
        web::Post(window, message);
}

// Keys go to the window last pressed in; with none, the input state they leave is nobody's.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const std::uint32_t window = TheBackend().keyWindow;
    NativeWindow* target = web::WindowOf(window);
    InputState nobodys;
    const KeyMessages key =
        TranslateKey({type == EMSCRIPTEN_EVENT_KEYDOWN, event->code, event->key,
                      ModifiersOf(event->shiftKey, event->altKey, event->ctrlKey)},
                     Platform().openBoxes > 0, target ? target->input : nobodys);
    PostAll(window, key.messages);
    return key.keptFromBrowser;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* data) {
    const auto id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data));
    if (NativeWindow* window = web::WindowOf(id)) {
        const EmscriptenMouseEvent& mouse = event->mouse;
        PostAll(id, TranslateWheel({event->deltaY, static_cast<DeltaMode>(event->deltaMode),
                                    At(mouse.targetX, mouse.targetY),
                                    ModifiersOf(mouse.shiftKey, mouse.altKey, mouse.ctrlKey)},
                                   window->input));
    }
    return EM_TRUE; // the page does not scroll
}

} // namespace

// page.js: the pointer over canvas `id` at (x, y) CSS pixels in it, with `buttons` held after
// the event; `kind` 0 for a move; `shift` the TShiftState bits of the modifiers held.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_pointer(int id, int kind, int buttons, double x,
                                                        double y, int shift) {
    const auto window = static_cast<std::uint32_t>(id);
    NativeWindow* native = web::WindowOf(window);
    if (!native)
        return;
    const PointerMessages pointer =
        TranslatePointer({kind == 0,
                          buttons,
                          At(x, y),
                          {(shift & ssShift) != 0, (shift & ssAlt) != 0, (shift & ssCtrl) != 0}},
                         native->input);
    if (pointer.pressed)
        TheBackend().keyWindow = window;
    PostAll(window, pointer.messages);
}

// page.js: fingers pinched over canvas `id` by `notches` of the camera's step (spread apart:
// positive).
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_zoom(int id, double notches, double x, double y) {
    const auto window = static_cast<std::uint32_t>(id);
    if (NativeWindow* native = web::WindowOf(window))
        PostAll(window, TranslatePinch({notches, At(x, y)}, native->input));
}

// page.js: the button under canvas `id` that saves its picture: F12 pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_save(int id) {
    web::Post(static_cast<std::uint32_t>(id), KeyMessage(true, VK_F12, 0));
    web::Post(static_cast<std::uint32_t>(id), KeyMessage(false, VK_F12, 0));
}

// page.js: a request for full screen was refused (no user action to allow it, say).
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_full_screen(int id) {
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
    }
}
