// Turns one SDL event into the messages of our vocabulary. Internal to the platform layer.
#pragma once

#include <SDL.h>

#include <vector>

#include "Messages.h"

// What the translation needs besides the event itself: the modifier keys held (SDL's mouse
// events do not carry them), the buttons held (button events do not carry them) and the wheel's
// fractional remainder, carried between events.
struct InputState {
    Uint16 modifiers = KMOD_NONE; // SDL_Keymod bits, for mouse events; key events carry their own
    Uint32 buttons = 0;           // SDL_BUTTON_*MASK bits, before or after a button event
    float pixelScale = 1.0f;      // drawable pixels per window coordinate
    float wheelRemainder = 0.0f;  // fraction of a notch not yet sent
};

struct TranslatedMessage {
    Uint32 windowID = 0;
    TMessage message;
};

// The messages of one event, in the order they are to be delivered. Usually one; none when the
// event has no message (a key without a virtual-key code, a partial wheel notch, an event the
// framework does not use); one WM_MOUSEWHEEL per whole notch, since the framework counts each
// message as one notch. A single event yields at most 100 messages.
// Touches nothing but state.wheelRemainder.
std::vector<TranslatedMessage> Translate(const SDL_Event& event, InputState& state);

// The virtual-key code of a key, or 0 where it has none.
WORD VirtualKeyOf(const SDL_Keysym& key);
