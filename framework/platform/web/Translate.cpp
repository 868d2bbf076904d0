// The browser's pointer, key and wheel events to the framework's window messages, as the SDL
// backend's translation does for its events.
#include "Translate.h"

#include <cmath>
#include <cstdint>

#include "KeyTable.h"
#include "platform/InputMessages.h"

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

std::uint8_t ShiftBits(const Modifiers& m) {
    return static_cast<std::uint8_t>((m.shift ? ssShift : 0) | (m.alt ? ssAlt : 0) |
                                     (m.ctrl ? ssCtrl : 0));
}

std::uintptr_t MouseKeys(const InputState& state) {
    return state.buttons | ((state.shift & ssShift) ? MK_SHIFT : 0) |
           ((state.shift & ssCtrl) ? MK_CONTROL : 0);
}

// CSS pixels to the canvas's pixels, kept within the 16-bit halves of a point.
int ToPixels(double css, double pixelRatio) {
    const double pixels = std::floor(css * pixelRatio);
    if (std::isnan(pixels))
        return 0;
    return static_cast<int>(pixels < INT16_MIN   ? INT16_MIN
                            : pixels > INT16_MAX ? INT16_MAX
                                                 : pixels);
}

std::intptr_t PointParam(const CanvasPoint& at) {
    return MakePointParam(ToPixels(at.x, at.pixelRatio), ToPixels(at.y, at.pixelRatio));
}

// `notches` away from the user, the whole ones as messages, the rest kept for the next movement.
std::vector<TMessage> Notches(double notches, const CanvasPoint& at, InputState& state) {
    const WheelNotches wheel = TakeWheelNotches(state.wheelRemainder, notches * WHEEL_DELTA,
                                                MouseKeys(state), PointParam(at));
    return std::vector<TMessage>(wheel.count, wheel.message);
}

} // namespace

// A change of the buttons held is a press or release of each button that changed; a move that
// changes nothing is a move.
PointerMessages TranslatePointer(const PointerEvent& event, InputState& state) {
    PointerMessages out;
    state.shift = ShiftBits(event.modifiers);
    const std::intptr_t point = PointParam(event.at);
    for (const ButtonMessages& b : kButtons) {
        const bool now = (event.buttons & b.dom) != 0, before = (state.buttons & b.held) != 0;
        if (now == before)
            continue;
        state.buttons = now ? state.buttons | b.held : state.buttons & ~b.held;
        out.pressed = out.pressed || now;
        out.messages.push_back(TMessage{now ? b.down : b.up, MouseKeys(state), point});
    }
    if (event.move && out.messages.empty())
        out.messages.push_back(TMessage{WM_MOUSEMOVE, MouseKeys(state), point});
    return out;
}

KeyMessages TranslateKey(const KeyEvent& event, bool boxOpen, InputState& state) {
    const WORD key = VirtualKeyOf(event.code, event.key);
    if (key == 0)
        return {};
    state.shift = ShiftBits(event.modifiers);
    return {{KeyMessage(event.down, key, state.shift)}, !boxOpen && KeepsFromBrowser(key)};
}

// Down the page is towards the user.
std::vector<TMessage> TranslateWheel(const WheelEvent& event, InputState& state) {
    const double perNotch = event.mode == DeltaMode::Pixel  ? kPixelsANotch
                            : event.mode == DeltaMode::Line ? kLinesANotch
                                                            : 1;
    state.shift = ShiftBits(event.modifiers);
    return Notches(-event.deltaY / perNotch, event.at, state);
}

std::vector<TMessage> TranslatePinch(const PinchEvent& event, InputState& state) {
    return Notches(-event.notches, event.at, state);
}
