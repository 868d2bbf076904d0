// Turns one SDL event into the messages of our vocabulary. Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Messages.h"
#include "platform/PlatformState.h"

struct TranslatedMessage {
    std::uint32_t windowID = 0; // SDL's window id, or kMainFormWindow
    TMessage message;
};

// Drawable pixels per window coordinate of a window, by SDL's window id.
using PixelScaleLookup = float (*)(std::uint32_t windowID);

// The messages of one event, in the order they are to be delivered, each with the window it
// is for. Usually one; none when the event has no message (a key without a virtual-key code,
// a partial wheel notch, an event the framework does not use); one WM_MOUSEWHEEL per whole
// notch, since the framework counts each message as one notch. A single event yields at most
// 100 messages. `modifiers` are the SDL_Keymod bits held at the event (mouse events do not
// carry them; key events carry their own). Updates `state`, the event's window's, to what the
// event leaves behind: the buttons held, the modifiers, the wheel's remainder.
std::vector<TranslatedMessage> Translate(const SDL_Event& event, InputState& state,
                                         Uint16 modifiers, PixelScaleLookup pixelScaleOf);

// SDL's id of the window an event is for; kMainFormWindow for an event of no window (the
// session's quit).
std::uint32_t WindowOf(const SDL_Event& event);

// The virtual-key code of a key, or 0 where it has none.
WORD VirtualKeyOf(const SDL_Keysym& key);

// SDL's button mask (SDL_BUTTON_LMASK, ...) as MK_LBUTTON, MK_RBUTTON and MK_MBUTTON.
std::uintptr_t HeldButtonFlags(Uint32 mask);
