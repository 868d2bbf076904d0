// Native window messages to the framework's messages. Our vocabulary is Win32's own, so little
// changes: key messages carry the modifiers in lParam, Alt alone decides between a key and a
// system key, and the wheel comes one notch a message. A pure function, tested without windows.
// Internal to the platform layer.
#pragma once

#include <cstdint>
#include <vector>

#include "State.h"
#include "platform/Messages.h"

struct NativeTranslation {
    std::vector<TMessage> messages; // for the form's window procedure, in order
    bool byDefault = true;          // the system's default processing follows
};

// `modifiers` are the TShiftState bits of the keys held as the message was sent.
NativeTranslation TranslateNative(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam,
                                  std::uint8_t modifiers, NativeInputState& state);
