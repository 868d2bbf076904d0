// The browser's input events as the framework's messages. Internal to the web backend; pure
// functions of what the browser gave and the window's input state, so their test runs under
// node without a page. Input.cpp hands them the events and posts what they give.
#pragma once

#include <vector>

#include "platform/Messages.h"
#include "platform/PlatformState.h"

// The modifier keys held at an event, as keyboard, mouse and pointer events carry them.
struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// A place over a canvas: CSS pixels from its top left corner, and the page's device pixel ratio
// (the canvas's pixels a CSS pixel).
struct CanvasPoint {
    double x = 0;
    double y = 0;
    double pixelRatio = 1;
};

// A pointer event: a move, or a press or release. `buttons` are PointerEvent.buttons after the
// event (1 left, 2 right, 4 middle); a move that changes them is their press or release.
struct PointerEvent {
    bool move = false;
    int buttons = 0;
    CanvasPoint at;
    Modifiers modifiers;
};

// A key pressed or let go: KeyboardEvent's `code` and `key` (KeyTable.h).
struct KeyEvent {
    bool down = false;
    const char* code = nullptr;
    const char* key = nullptr;
    Modifiers modifiers;
};

// WheelEvent.deltaMode's values.
enum class DeltaMode { Pixel = 0, Line = 1, Page = 2 };

// A wheel turned: WheelEvent.deltaY, positive down the page, in `mode`'s units.
struct WheelEvent {
    double deltaY = 0;
    DeltaMode mode = DeltaMode::Pixel;
    CanvasPoint at;
    Modifiers modifiers;
};

// Two fingers pinched: `notches` of the camera's step, positive when spread apart (the camera
// comes closer, as a wheel turned towards the user).
struct PinchEvent {
    double notches = 0;
    CanvasPoint at;
};

struct PointerMessages {
    std::vector<TMessage> messages;
    bool pressed = false; // a button went down: the window takes the keys
};

struct KeyMessages {
    std::vector<TMessage> messages;
    bool keptFromBrowser = false; // the browser's own action for the key is not to happen
};

// Each function gives the messages of one event for its window, in the order they are to be
// delivered, and leaves in `state` what the event leaves behind (the buttons held, the
// modifiers, the wheel's remainder). The wheel and the pinch give one WM_MOUSEWHEEL a whole
// notch, at most kMaxWheelNotches.
PointerMessages TranslatePointer(const PointerEvent& event, InputState& state);
// While a box is open its button takes Enter and space, so the browser keeps every key's action.
KeyMessages TranslateKey(const KeyEvent& event, bool boxOpen, InputState& state);
std::vector<TMessage> TranslateWheel(const WheelEvent& event, InputState& state);
std::vector<TMessage> TranslatePinch(const PinchEvent& event, InputState& state);
