// The one owner of the platform's process-wide state: the display's open flag, the main form
// and the loop's flags, the windows, the enabled timers, the buttons the forms were told of, the
// test seams (the dialog and line sinks, the GL faults), the user's decimal separator, and the
// backend's own state. Internal to the platform layer, shared by every backend.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Dialogs.h"
#include "Gl.h"
#include "Types.h"

class TForm;
class TTimer;

// What a translator that tracks the input itself carries from one event of a window to the next;
// a backend keeps one in each of its windows.
struct InputState {
    std::uintptr_t buttons = 0;  // MK_LBUTTON, MK_RBUTTON and MK_MBUTTON held
    std::uint8_t shift = 0;      // TShiftState bits of the modifier keys held
    double wheelRemainder = 0.0; // wheel movement not yet sent, in WHEEL_DELTA parts of a notch
};

// What the forms have been told of the mouse buttons: the ones a form got the press of and no
// release yet, the window they were pressed in and the pointer's last place there.
struct ToldButtons {
    std::uintptr_t held = 0; // MK_LBUTTON, MK_RBUTTON and MK_MBUTTON
    std::uint32_t window = 0;
    std::intptr_t point = 0;
};

// A window of a form, under the number its backend gives it (never kMainFormWindow).
struct WindowRecord {
    std::uint32_t id = 0;
    HWND window = nullptr;
    TForm* form = nullptr;
};

// Messages addressed to this number go to the main form, whichever window that is: the session
// asking the program to end has no window of its own.
constexpr std::uint32_t kMainFormWindow = 0;

// The backend's own process state, defined by the backend folder, so that no backend type
// reaches a portable header.
struct BackendState;

struct PlatformState {
    bool displayOpen = false;
    bool running = false;  // inside TApplication::Run
    bool quitting = false; // the loop ends before its next turn, an open box's loop with it
    int openBoxes = 0;     // modal boxes open, each running the loop inside its call
    TForm* mainForm = nullptr;
    std::vector<WindowRecord> windows;
    std::vector<TTimer*> timers; // the enabled ones, in the order they were enabled
    ToldButtons told;
    DialogSink dialogSink;                  // empty: the backend's box (Dialogs.cpp)
    LineSink lineSink;                      // empty: standard error
    std::optional<GlFaults> glFaults;       // empty: not yet read from LUMORA_GL_FAULTS
    std::optional<String> decimalSeparator; // empty: not yet asked of the user's locale
    // Made with the platform state (backend::NewState) and, like it, never destroyed: the
    // backend's threads and signal handlers may hold it until the process ends.
    BackendState* backend = nullptr;

    const WindowRecord* FindWindowRecord(std::uint32_t id) const;
    void AddWindow(const WindowRecord& record);
    void RemoveWindow(HWND window);
};

// Made on first use and never destroyed: forms, and with them their windows and timers, are
// destroyed while the program exits, after other statics may already be gone.
PlatformState& Platform();

// The GL faults a test asked for (SetGlFaults, LUMORA_GL_FAULTS), which the portable GL calls
// act on.
const GlFaults& ActiveGlFaults();

// Test seam: the platform state as a fresh process has it, but for what living objects hold:
// the display (open or not), the main form, the windows, the enabled timers and the backend's
// state stay. The loop's flags, the buttons told, the sinks, the GL faults (read again from the
// environment) and the decimal separator (asked again) start anew. Asked for between tests,
// once a test's forms are gone.
void ResetPlatformState();
