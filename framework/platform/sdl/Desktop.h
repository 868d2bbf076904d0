// What the SDL backend asks of the desktop it runs on, past SDL: of the display servers behind
// SDL's video drivers, of the windows SDL made on them and of the program's own process. The
// desktop part of the backend for the system it is built for implements it (linux/: X11,
// Wayland and the Linux process), together with BoxProcess.h, backend::ExecutablePath,
// backend::MayTearDown and backend::NewState (the backend's process state is all the
// desktop's). Internal to the SDL backend; shows SDL's types only, so that no
// display server's header reaches the files that include it.
#pragma once

#include <SDL.h>

#include "platform/Types.h"

namespace desktop {

// One start of SDL's video, as the desktop takes part in it; made just before it.
class VideoStart {
  public:
    // Looks at the display servers SDL may open.
    VideoStart();
    // Why SDL must not start on what it would open (it would crash there); empty when it may.
    const String& Refusal() const { return refusal_; }
    // Runs SDL's video set-up `setUp` and returns what it returns, with the desktop ready for
    // it: the windows named for the desktop's menu entries, the signals from outside watched,
    // and a library's complaints about a server known not to answer kept off standard error.
    int Run(int (*setUp)()) const;
    // How the message that there is no display names the displays that were tried.
    String Tried() const;

  private:
    String refusal_;
    bool unanswered_ = false; // the server SDL tries first was asked and did not answer
};

// SDL's video has started on `driver` (SDL_GetCurrentVideoDriver), or is about to stop: the
// desktop takes over, or gives back, what goes with an open display.
void VideoStarted(const char* driver);
void VideoStopping();

// The display server's error reports, taken over from its library's defaults, which end the
// process: the errors a program meets are requests that reach a window another connection has
// just destroyed (SDL's boxes live on connections of their own), and are reported on standard
// error and ignored; the connection's loss ends the program at once, in its own words and with
// exit code 1 (EndForLostDisplay), where the default would call exit(), whose destructors wait
// for answers on the dead connection. Called again whenever SDL may have put its own handlers
// or the defaults back.
void TakeOverErrors();

// SDL's quit event has come: where it means that the connection to the display failed (SDL
// says so only that way on some drivers, as when the session asks the program to end), the
// program ends as for a lost display.
void EndIfConnectionLost(SDL_Window* window);

struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
};

enum class FrameAnswer {
    NotTold, // the window manager does not tell its frames: SDL's own record is to be asked
    Known,   // the frame is known
    NotYet,  // the window manager tells, but had not framed the window in time
};

// The frame the window manager has put around `window`, just shown, waited for a while: the
// window manager tells it as it frames the window, about when SDL sees it mapped, while SDL's
// own record of it follows only once SDL reads its events.
FrameAnswer FrameOf(SDL_Window* window, Frame& frame);

// The mouse buttons held down now as the display server has them (SDL_BUTTON_LMASK, ...);
// false where it does not tell.
bool HeldButtons(SDL_Window* window, Uint32& buttons);
// Has SDL take `button` (SDL_BUTTON_LEFT, ...) as released at (x, y): a release event sent to
// the window, which SDL reads as it reads the server's, before any event the server sends later.
void SendRelease(SDL_Window* window, Uint8 button, int x, int y);

// The program's name as it was started: a box's caption when it has none of its own.
String ProgramName();

} // namespace desktop
