// The Linux desktop's part in opening and closing SDL's display: the look at Wayland and X11
// first, the windows' names for the menu entries, the signals from outside, and Xlib's error
// handlers.
#include "platform/sdl/Desktop.h"

#include <cstdlib>
#include <cstring>

#include "DisplayProbe.h"
#include "Signals.h"
#include "State.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"

namespace {

// SDL before 2.30 crashes in its video set-up on a Wayland compositor that offers no seat.
bool CopesWithoutSeat() {
    SDL_version v;
    SDL_GetVersion(&v);
    return v.major > 2 || (v.major == 2 && v.minor >= 30);
}

// Desktops match a window to its menu entry by its class (X11) or app id (Wayland):
// lumora-kostka for kostka, as lumora-kostka.desktop. SDL 2.26 reads both from the
// environment, where a user's own setting wins.
void NameTheWindows() {
    String id = desktop::ProgramName();
    if (id.rfind("lumora-", 0) != 0)
        id = "lumora-" + id;
    setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
}

} // namespace

namespace desktop {

VideoStart::VideoStart() {
    const char* driverHint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const probe::Wayland wayland =
        probe::WaylandBeforeX11(driverHint, false) ? probe::AskWayland() : probe::Wayland::NotAsked;
    unanswered_ = wayland == probe::Wayland::Unreachable;
    if (wayland == probe::Wayland::WithoutSeat && !CopesWithoutSeat() &&
        probe::WaylandBeforeX11(driverHint, probe::XServerAnswers()))
        refusal_ = "kompozytor Wayland " + probe::WaylandName(std::getenv("WAYLAND_DISPLAY")) +
                   " nie udostępnia klawiatury ani myszy (wl_seat)";
}

int VideoStart::Run(int (*setUp)()) const {
    NameTheWindows();
    signals::Watch();
    // SDL's own try at a compositor known not to be there would only print libwayland's
    // complaint, which means nothing to someone who asked for a window.
    probe::QuietWaylandLog quiet(unanswered_);
    return setUp();
}

String VideoStart::Tried() const {
    return probe::TriedDisplays(std::getenv("DISPLAY"), probe::XServerAnswers(),
                                std::getenv("WAYLAND_DISPLAY"), !unanswered_);
}

void VideoStarted(const char* driver) {
    if (driver && std::strcmp(driver, "x11") == 0)
        TakeOverErrors();
    signals::LetTheLoopAnswer(true);
}

void VideoStopping() {
    signals::LetTheLoopAnswer(false);
}

} // namespace desktop

BackendState* backend::NewState() {
    return new BackendState;
}
