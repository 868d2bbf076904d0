// A look at the displays SDL may open, taken before SDL's video set-up: to refuse a Wayland
// compositor SDL would crash on, to keep libwayland's complaints about one that is not there
// off standard error, and to say in the no-display message what was tried. Internal to the
// SDL backend; no SDL, Xlib or Wayland header reaches the files that include it.
#pragma once

#include "platform/Types.h"

namespace probe {

enum class Wayland {
    Unreachable, // no compositor answers where libwayland looks (WAYLAND_DISPLAY or wayland-0)
    WithoutSeat, // one answers, and offers no wl_seat: no keyboard, no pointer
    WithSeat,
    NotAsked, // WAYLAND_SOCKET hands over a connection; asking would take it away from SDL
};

// Connects as libwayland-client does, reads the compositor's globals and disconnects, with
// libwayland's log silenced meanwhile.
Wayland AskWayland();

// Whether an X server answers at DISPLAY.
bool XServerAnswers();

// Whether SDL, trying the video drivers `driverHint` lists in its order (SDL_VIDEODRIVER;
// none: all of them, X11 first), reaches its Wayland driver before an X11 driver takes the
// display. With `xAnswers` false: whether SDL may try Wayland at all.
bool WaylandBeforeX11(const char* driverHint, bool xAnswers);

// How the no-display message names what was tried: DISPLAY's value, or that it is unset, and
// WAYLAND_DISPLAY's value when it is set (each null when unset), each with whether it answered.
String TriedDisplays(const char* display, bool xAnswers, const char* waylandDisplay,
                     bool waylandAnswers);
// How a message names the compositor libwayland connects to.
String WaylandName(const char* waylandDisplay);

// While one lives with `quiet` true, libwayland-client's log goes nowhere; afterwards it goes
// to standard error again, as libwayland's own default does.
class QuietWaylandLog {
  public:
    explicit QuietWaylandLog(bool quiet);
    ~QuietWaylandLog();
    QuietWaylandLog(const QuietWaylandLog&) = delete;
    QuietWaylandLog& operator=(const QuietWaylandLog&) = delete;

  private:
    bool quiet_;
};

} // namespace probe
