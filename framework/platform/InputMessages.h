// The input messages every backend's translator builds the same way, whatever its events look
// like: a key's message from its virtual key and the modifiers held, and the wheel's messages
// from its movement. Internal to the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Messages.h"

// A key's message as the form gets it. Alt held makes it a system key, and only Alt: the
// framework tells them apart the same way on every platform. lParam carries the TShiftState bits
// of `shift` (Shift, Alt, Ctrl).
TMessage KeyMessage(bool down, WORD virtualKey, std::uint8_t shift);

// A hostile wheel value must not turn into millions of messages.
constexpr int kMaxWheelNotches = 100;

// The messages a wheel's movement gives: `count` copies of `message`, a WM_MOUSEWHEEL of one
// notch in the movement's direction. The framework counts each message as one notch whatever its
// delta, so n notches are n messages.
struct WheelNotches {
    std::size_t count = 0;
    TMessage message;
};

// Wheels report their movement in WHEEL_DELTA parts of a notch, fine wheels and touchpads in
// less than a whole one. `delta` adds to what earlier movement left in `remainder` until a whole
// notch is crossed; the whole notches are taken out (at most kMaxWheelNotches) and the rest, less
// than a notch, stays. A movement that is not a finite number gives nothing and clears the
// remainder. `keys` are the MK_* bits and `point` the position the messages carry.
WheelNotches TakeWheelNotches(double& remainder, double delta, std::uintptr_t keys,
                              std::intptr_t point);
