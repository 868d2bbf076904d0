// The few native messages that change on their way to the form, and the many that do not; each
// form's window's messages translated and delivered to its form by the window's number.
#include "Input.h"

#include "System.h"
#include "platform/Backend.h"
#include "platform/InputMessages.h"

namespace {

constexpr WORD kF4 = VK_F1 + 3;

TMessage Message(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    TMessage m;
    m.Msg = msg;
    m.WParam = wParam;
    m.LParam = lParam;
    return m;
}

NativeTranslation Key(std::uint32_t msg, std::uintptr_t wParam, std::uint8_t modifiers) {
    // The system sends F10 as a system key and Alt with Shift or Ctrl as a plain one; the
    // framework tells them apart by Alt alone, as on every platform.
    const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    const WORD key = static_cast<WORD>(wParam & 0xFFFF);
    NativeTranslation t;
    t.messages.push_back(KeyMessage(down, key, modifiers));
    // Alt+F4 still closes the window through the system; other system keys would enter the
    // menu loop of a window that has no menu.
    t.byDefault = msg == WM_SYSKEYDOWN && key == kF4;
    return t;
}

NativeTranslation Wheel(std::uintptr_t wParam, std::intptr_t lParam, NativeInputState& state) {
    const WheelNotches wheel =
        TakeWheelNotches(state.wheelRemainder, WheelParamDelta(wParam), wParam, lParam);
    NativeTranslation t;
    t.byDefault = false;
    t.messages.assign(wheel.count, wheel.message);
    return t;
}

} // namespace

NativeTranslation TranslateNative(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                                  std::uint8_t modifiers, NativeInputState& state) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return Key(msg, wParam, modifiers);
    case WM_MOUSEWHEEL:
        return Wheel(wParam, lParam, state);
    // The form's own: the system's default would destroy the window on a close, and has
    // nothing to add to the others.
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_SIZE:
    case WM_CLOSE:
        return {{Message(msg, wParam, lParam)}, false};
    case WM_PAINT:
        return {{Message(WM_PAINT, 0, 0)}, false};
    // The form hears of them, and the system then does what they ask (moving, sizing,
    // maximising and restoring the window, the close box).
    case WM_SYSCOMMAND:
    case WM_SIZING:
        return {{Message(msg, wParam, lParam)}, true};
    default:
        return {};
    }
}

bool DeliverNative(NativeWindow* window, std::uint32_t msg, std::uintptr_t wParam,
                   std::intptr_t lParam) {
    // Only key messages carry the modifiers; asking the keyboard for every paint and mouse move
    // would be wasted.
    const bool key = msg >= WM_KEYDOWN && msg <= WM_SYSKEYUP;
    const NativeTranslation t =
        TranslateNative(msg, wParam, lParam, key ? win32::HeldModifiers() : 0, window->input);
    for (const TMessage& m : t.messages)
        DeliverMessage(window->id, m);
    return t.byDefault;
}
