// What a backend provides to the portable half of the platform layer, beside the public
// headers it implements itself (Gl.h; ShowWindow, SetCapture, ReleaseCapture and TScreen of
// Forms.h; TJPEGImage of Graphics.h). A backend defines
// NativeWindow, registers each window it makes in Platform().windows, and hands every message
// of real input to DeliverMessage. Internal to the platform layer.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "Types.h"

class TForm;
struct TFormLayout;
struct TMessage;
struct DialogRequest;
struct GlFaults;

namespace backend {

// Opens the display and sets Platform().displayOpen; false, with the reason in `error`, when
// there is none.
bool OpenDisplay(String& error);
void CloseDisplay();
// True when the display shows windows to a person (not an offscreen or dummy driver).
bool DisplayVisible();
// False in a child process the backend forked (a message box may be shown from one): the
// windows and contexts are the parent's, and the child must not tear them down.
bool MayTearDown();

// Waits for the next event, or at most `timeoutMs` milliseconds (negative: no limit), then
// delivers the messages of every pending event; stops early once Platform().quitting is set.
void PumpMessages(int timeoutMs);
// Ends the wait of PumpMessages soon, from any thread.
void WakeLoop();
// Lets events still on their way to the windows arrive before the windows are destroyed.
void SettleBeforeClose();

// A hidden window for `form`, registered under its number; null (and a report) on failure.
// Asked for only while the display is open.
HWND NewWindow(TForm* form, const TFormLayout& layout, const String& caption);
void FreeWindow(HWND window);
// The client area's size in pixels.
void ClientSizeOf(HWND window, int& width, int& height);
void ResizeClient(HWND window, int width, int height);
void SetTitle(HWND window, const String& caption);
// Shows the window; `layout` gives the outer size it should have once framed.
void Reveal(HWND window, const TFormLayout& layout);
void Conceal(HWND window);

// The mouse buttons held down now, as MK_LBUTTON, MK_RBUTTON and MK_MBUTTON: the system's own
// state where it tells, else the backend's record of the events.
std::uintptr_t HeldButtons();

// Shows one modal box and returns once it is closed, the loop going on meanwhile (for
// instance through RunModalLoop); false when it could not be shown. Asked for only while the
// display is visible.
bool ShowBox(const DialogRequest& request);

// The decimal separator of the user's locale settings, in UTF-8; "." when there is none.
String UserDecimalSeparator();
// The running program's file as an absolute path in UTF-8; empty when the system does not say.
String ExecutablePath();
// Sets a variable of the process's environment, for the libraries it loads later, unless it is
// set already: the user's value wins.
void SetEnvironmentDefault(const char* name, const char* value);

// Whether the program has a standard error for its lines to reach a person by: a window
// program started from its icon has none on some systems.
bool HasStandardError();
// The system's text for the errno value `code`, in UTF-8: the user's language where it has one.
String ErrorText(int code);
// Opens the file at `path`, in UTF-8, for reading its bytes; null, with the reason in errno,
// when it cannot.
std::FILE* OpenForReading(const String& path);

} // namespace backend

// Hands one message to the form of the window numbered `windowId` (kMainFormWindow: the main
// form); a message for a window that is gone is dropped, and so is keyboard and mouse input
// while a modal box is open. A form hears only of the buttons it got the press of: a release
// without its press is dropped, and a button pressed while input was held back is not among
// those a mouse message says are held. An exception the form lets out is shown, and goes no
// further.
void DeliverMessage(std::uint32_t windowId, const TMessage& message);

// The loop as a modal box runs it while it is open: messages and timer ticks go on, input to
// the forms is held back, until `closed` is set (by any thread, which then calls WakeLoop) or
// the loop is to end. When the last box closes, ReleaseLetGoButtons follows.
void RunModalLoop(const std::atomic<bool>& closed);

// A button a form holds that is no longer held down (released while input was held back, where
// the form could not hear it) is released for the form now, before its next message. Called
// when a box closes by a backend whose box does not run RunModalLoop.
void ReleaseLetGoButtons();

// The display went away: ends the process at once with exit code 1 and one line on standard
// error naming `display` (DISPLAY=:1, say), without a destructor or any other call that would
// talk to the dead connection. Called once from any thread; a second caller waits for the end.
[[noreturn]] void EndForLostDisplay(const String& display);

// The GL faults a test asked for (SetGlFaults, LUMORA_GL_FAULTS), for the backend to act on.
const GlFaults& ActiveGlFaults();
