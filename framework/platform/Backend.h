// The contract between the portable half of the platform layer and its one backend: everything
// a backend implements is declared here, and nothing else. The public calls (Gl.h's contexts,
// Forms.h's window state, capture and screen, Graphics.h's readers, the window registry) are
// the portable layer's own, written once over these functions.
//
// The types are neutral, so a backend file may include its system's headers beside this one
// (whose names may clash with the public headers'): text is UTF-8 in std::string, and a
// backend defines three structs of its own, which the public headers know only by name:
//   - NativeWindow, a form's window (the public HWND);
//   - DeviceContext, a window's drawing surface for OpenGL (the public HDC); one a window,
//     living as long as it;
//   - RenderingContext, an OpenGL context (the public HGLRC), which may be the system's own
//     handle cast to it;
// and two that only the portable layer holds: NativeBox, an open modal box, and BackendState,
// its own process state, made by NewState and kept in Platform().backend.
// Each window's events become messages handed to DeliverMessage, under the number WindowNumber
// gives the window. The loop and a box's loop are the portable layer's: a backend waits,
// delivers, and hands the loop over where its host owns it, but never runs a turn itself. A
// function is called on the loop's thread unless it says otherwise; none is asked for a window
// or a context the portable layer has not made through it. Beside these, a backend may
// implement PngEncoder.h, the system's PNG encoder (see CMakeLists.txt here).
//
// Internal to the platform layer.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

struct NativeWindow;
struct DeviceContext;
struct RenderingContext;
struct NativeBox;
struct PixelFormatDescriptor;
struct TMessage;

struct BackendState;

namespace backend {

// ---- The display ----------------------------------------------------------------------------

// The backend's state as a fresh process has it; made once, with the platform state, and
// never destroyed.
BackendState* NewState();

// Opens the display; false, with the reason in `error` (for the message the user sees), when
// there is none. Asked for once until CloseDisplay; the portable layer keeps
// Platform().displayOpen.
bool OpenDisplay(std::string& error);
void CloseDisplay();
// True when the display shows windows to a person (not an offscreen or dummy driver).
bool DisplayVisible();
// False in a child process the backend forked (a message box may be shown from one): the
// windows and contexts are the parent's, and the child must not tear them down.
bool MayTearDown();
// The main screen's size in pixels; asked for only while the display is open.
void ScreenSize(int& width, int& height);

// ---- The loop -------------------------------------------------------------------------------

// Waits for the next event, or at most `timeoutMs` milliseconds (negative: no limit; 0: not at
// all), then delivers the messages of every pending event; stops early once
// Platform().quitting is set.
void PumpMessages(int timeoutMs);
// Ends the wait of PumpMessages soon, from any thread.
void WakeLoop();
// Lets events still on their way to the windows arrive before the windows are destroyed.
void SettleBeforeClose();
// Asked by TApplication::Run once it has shown the main form. Where the program owns its loop
// (a desktop), returns false at once, and Run turns the loop itself. Where the host owns it (a
// browser, which never lets a program block), asks the host for its frames, each a call of
// TakeHostFrame, and does not return: the host takes the stack down (main's with it) and the
// program lives on in the frames, until the last one ends it.
bool HandLoopToHost();

// ---- Windows --------------------------------------------------------------------------------

// Where a window stands and its outer size, frame included, as a form's layout gives them.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;
};

// A hidden, resizable window with this caption; null, with the reason in `error`, when it
// cannot be made. Asked for only while the display is open.
NativeWindow* NewWindow(const Place& place, const std::string& caption, std::string& error);
void FreeWindow(NativeWindow* window);
// The window's number for DeliverMessage: never kMainFormWindow (0), the same for its life.
std::uint32_t WindowNumber(NativeWindow* window);
// The client area's size in pixels.
void ClientSizeOf(NativeWindow* window, int& width, int& height);
// Resizes the window so that its client area has this size in pixels.
void ResizeClient(NativeWindow* window, int width, int height);
void SetTitle(NativeWindow* window, const std::string& caption);
// Shows the window; `place` gives the outer size it should have once framed.
void Reveal(NativeWindow* window, const Place& place);
void Conceal(NativeWindow* window);
// Maximised as the window stands or, while a request to change it is on its way, as last asked
// for; a hidden window keeps the state it is to take when it is shown.
bool IsMaximized(NativeWindow* window);
bool IsMinimized(NativeWindow* window);
// Asks for the window maximised, or restored to its normal size; a hidden window stays hidden
// and takes that state when it is shown.
void SetMaximized(NativeWindow* window, bool maximized);
// Mouse capture: moves and releases reach `window` even outside it; null lets the mouse go.
// Asked for only while the display is visible.
void CaptureMouse(NativeWindow* window);

// The mouse buttons held down now, as MK_LBUTTON, MK_RBUTTON and MK_MBUTTON: the system's own
// state where it tells, else the backend's record of the events.
std::uintptr_t HeldButtons();

// ---- OpenGL ---------------------------------------------------------------------------------
// The portable layer has checked every handle for null and the test faults (GlFaults) before
// it asks; a failure comes back with the system's reason in `error`, which it reports.

// The window's device context, the same each time; null when the system gives none.
DeviceContext* DeviceContextOf(NativeWindow* window);
// A format index above 0 for the descriptor, 0 (and the reason) when none fits.
int ChooseFormat(DeviceContext* dc, const PixelFormatDescriptor& pfd, std::string& error);
// The format the window has taken, 0 while it has none.
int FormatOf(DeviceContext* dc);
// Gives the window the format `ChooseFormat` answered; asked for only while it has none.
bool SetFormat(DeviceContext* dc, int format, const PixelFormatDescriptor& pfd, std::string& error);
// Shows the frame drawn into the back buffer; false when the system refuses.
bool Present(DeviceContext* dc);
// Whether a frame drawn into `dc` now would go unseen: where the host shows frames at its own
// pace, the backend books the window's next frame and answers true, and sends the window
// WM_PAINT when the host is ready to show one, inside which it answers false. False where
// every frame drawn is shown.
bool FrameWaits(DeviceContext* dc);
// A context for windows of the device context's format, not current; asked for only once the
// window has a format.
RenderingContext* NewContext(DeviceContext* dc, std::string& error);
// Makes `rc` current on this thread for drawing into `dc`, swaps never waiting for the
// display's refresh (a frame is drawn per message and free rotation needs every tick); a null
// `rc` makes none current (`dc` may be null then) and always succeeds.
bool MakeContextCurrent(DeviceContext* dc, RenderingContext* rc, std::string& error);
// Deletes a context that is not current.
bool FreeContext(RenderingContext* rc);
// This thread's current context, null when none is.
RenderingContext* CurrentContext();

// ---- Boxes ----------------------------------------------------------------------------------
// A box is opened here and its loop run by the portable layer: turns of the loop, input to the
// forms held back, until the box says it has closed, then CloseBox. Where the system's box runs
// a loop of its own (Win32's MessageBoxW), OpenBox returns only once the box has closed, having
// kept the windows painting and the timers going from that loop (FireDueTimers).

// Opens one modal box owned by `owner` (null: none) with an OK button, an information icon
// when `information`, and `caption`, or the program's name where it is empty. Once the box is
// closed, it sets `closed` and calls WakeLoop (from any thread). Null, with a report, when it
// cannot be shown. Asked for only while the display is visible.
NativeBox* OpenBox(NativeWindow* owner, const std::string& text, const std::string& caption,
                   bool information, std::atomic<bool>& closed);
// Ends the box OpenBox opened, once `closed` is set or the loop is to end (then taking the box
// away), and frees it. False, with a report, when the box turned out not to be shown.
bool CloseBox(NativeBox* box);

// ---- Images ---------------------------------------------------------------------------------

// A decoded JPEG file: width x height pixels whose bytes are red, green, blue, 255, the top row
// first, in an array for delete[] that the caller takes over; or why there are none.
struct JpegPixels {
    int width = 0, height = 0;
    unsigned int* rgba = nullptr;
    enum class Failure { Unreadable, Refused, TooLarge } failure = Failure::Refused;
    std::string error;
};
// Decodes the JPEG file at `path` in colour (greyscale, CMYK and YCCK files included), with the
// accurate integer transform and smooth upsampling where the decoder has a choice. The
// portable layer has checked the file's headers first (JpegHeader.h): a frame of `width` x
// `height` pixels within the pixel cap, in a file long enough for it; a decoder that finds
// another frame size refuses the file. False, with `out.failure` and `out.error`, when it
// cannot decode it.
bool DecodeJpeg(const std::string& path, int width, int height, JpegPixels& out);

// ---- The system -----------------------------------------------------------------------------

// The decimal separator of the user's locale settings, in UTF-8; "." when there is none.
std::string UserDecimalSeparator();
// One line, in Polish, on what the framework runs on here, for the help box.
std::string Description();
// The running program's file as an absolute path in UTF-8; empty when the system does not say.
std::string ExecutablePath();
// Sets a variable of the process's environment, for the libraries it loads later, unless it is
// set already: the user's value wins.
void SetEnvironmentDefault(const char* name, const char* value);

// Whether the program has a standard error for its lines to reach a person by: a window
// program started from its icon has none on some systems.
bool HasStandardError();
// The system's text for the errno value `code`, in UTF-8: the user's language where it has one.
std::string ErrorText(int code);
// Opens the file at `path`, in UTF-8, for reading its bytes; null, with the reason in errno,
// when it cannot.
std::FILE* OpenForReading(const std::string& path);

} // namespace backend

// ---- What the portable layer gives a backend ------------------------------------------------

// The backend's own state, Platform().backend; declared here, beside the system's headers a
// backend file may include, where the platform state's header would clash with them.
BackendState& TheBackend();

// Hands one message to the form of the window numbered `windowId` (kMainFormWindow: the main
// form); a message for a window that is gone is dropped, and so is keyboard and mouse input
// while a modal box is open. A form hears only of the buttons it got the press of: a release
// without its press is dropped, and a button pressed while input was held back is not among
// those a mouse message says are held. An exception the form lets out is shown, and goes no
// further.
void DeliverMessage(std::uint32_t windowId, const TMessage& message);

// One frame of a host that owns the loop (HandLoopToHost): a turn of the loop that does not
// wait. False once the loop has ended: Run's end has been taken as on every backend and the
// application shut down (TApplication::Shutdown); the host calls no more frames, and the
// backend ends the program with exit code 0.
bool TakeHostFrame();

// Fires the timers that are due and answers in how many nanoseconds the next one is (empty:
// none is enabled), for a system box whose own loop keeps the timers going.
std::optional<std::uint64_t> FireDueTimers();

// The display went away: ends the process at once with exit code 1 and one line on standard
// error naming `display` (DISPLAY=:1, say), without a destructor or any other call that would
// talk to the dead connection. Called once from any thread; a second caller waits for the end.
[[noreturn]] void EndForLostDisplay(const std::string& display);
