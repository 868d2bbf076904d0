// The look at X11 and Wayland taken before SDL opens either.
#include "DisplayProbe.h"

#include <X11/Xlib.h>
#include <wayland-client.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

void Discard(const char*, va_list) {}

void ToStandardError(const char* format, va_list args) {
    std::vfprintf(stderr, format, args);
}

// Runs inside AskWayland's round trip, once for each global; `data` is that function's `seat`
// flag, which several seats merely set again.
void NoteGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        *static_cast<bool*>(data) = true;
}

// Has nothing to do but must exist: libwayland aborts on an event whose listener entry is null.
void ForgetGlobal(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {NoteGlobal, ForgetGlobal};

bool Set(const char* value) {
    return value && *value;
}

} // namespace

namespace probe {

Wayland AskWayland() {
    // WAYLAND_SOCKET hands over one already open connection, which libwayland uses up on
    // connecting: a look here would leave none for SDL.
    if (Set(std::getenv("WAYLAND_SOCKET")))
        return Wayland::NotAsked;
    QuietWaylandLog quiet(true);
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return Wayland::Unreachable;
    // The globals a compositor offers are announced in answer to the registry request; one
    // round trip brings them all.
    bool seat = false;
    // The listener goes on before the round trip, since events that arrive without one are
    // dropped.
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &seat);
    // Kept until the registry and the connection are released, so a compositor that accepts but
    // then fails leaks neither.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        return Wayland::Unreachable;
    return seat ? Wayland::WithSeat : Wayland::WithoutSeat;
}

bool XServerAnswers() {
    if (!Set(std::getenv("DISPLAY")))
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

// With "x11,wayland" the answer is false if X answers; if not, x11 is passed over and wayland
// gives true. Without a hint, Wayland comes first only when X is silent.
bool WaylandBeforeX11(const char* driverHint, bool xAnswers) {
    if (!Set(driverHint))
        return !xAnswers;
    // SDL takes the names in order, separated by commas, in any case.
    const char* name = driverHint;
    while (*name) {
        const std::size_t length = std::strcspn(name, ",");
        // The length is compared too, so a longer name that merely begins with x11 does not match.
        if (length == 3 && strncasecmp(name, "x11", 3) == 0 && xAnswers)
            return false;
        if (length == 7 && strncasecmp(name, "wayland", 7) == 0)
            return true;
        name += length;
        if (*name == ',')
            ++name;
    }
    return false;
}

String TriedDisplays(const char* display, bool xAnswers, const char* waylandDisplay,
                     bool waylandAnswers) {
    const char* silent = " nie odpowiada";
    String tried = Set(display) ? "DISPLAY=" + String(display) + (xAnswers ? "" : silent)
                                : String("zmienna DISPLAY nie jest ustawiona");
    if (Set(waylandDisplay))
        tried += ", WAYLAND_DISPLAY=" + String(waylandDisplay) + (waylandAnswers ? "" : silent);
    return tried;
}

String WaylandName(const char* waylandDisplay) {
    return Set(waylandDisplay) ? "WAYLAND_DISPLAY=" + String(waylandDisplay)
                               : String("wayland-0 (zmienna WAYLAND_DISPLAY nie jest ustawiona)");
}

QuietWaylandLog::QuietWaylandLog(bool quiet) : quiet_(quiet) {
    if (quiet_)
        wl_log_set_handler_client(Discard);
}

// The log handler is one for the whole process and cannot be read back, so ToStandardError is set,
// not the previous handler; an inner quiet object would end an outer one's silence.
QuietWaylandLog::~QuietWaylandLog() {
    if (quiet_)
        wl_log_set_handler_client(ToStandardError);
}

} // namespace probe
