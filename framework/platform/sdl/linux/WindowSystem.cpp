// What the backend asks of X11 and Wayland themselves, past SDL, about the windows SDL made:
// through the X11 and Wayland handles behind SDL's windows, from SDL_GetWindowWMInfo.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

#include "DisplayProbe.h"
#include "platform/Backend.h"
#include "platform/sdl/Desktop.h"

namespace {

bool InfoOf(SDL_Window* window, SDL_SysWMinfo& info, SDL_SYSWM_TYPE type) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == type;
}

// A property of 32-bit items as Xlib hands it over (as longs), or none.
struct Property {
    unsigned long* items = nullptr;
    unsigned long count = 0;
    Property(Display* display, ::Window window, const char* name) {
        Atom type = None;
        int format = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const Atom atom = XInternAtom(display, name, False);
        if (XGetWindowProperty(display, window, atom, 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            format == 32 && data) {
            items = reinterpret_cast<unsigned long*>(data);
        } else {
            count = 0;
            if (data)
                XFree(data);
        }
    }
    ~Property() {
        if (items)
            XFree(items);
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;
};

constexpr struct {
    Uint8 sdl;
    unsigned int x;
    unsigned int mask;
} kButtons[] = {{SDL_BUTTON_LEFT, Button1, Button1Mask},
                {SDL_BUTTON_MIDDLE, Button2, Button2Mask},
                {SDL_BUTTON_RIGHT, Button3, Button3Mask}};

// How long a window manager that tells the size of its frames may take to frame a window.
constexpr Uint64 kFrameWaitMs = 1000;

// Whether the window manager says it puts frames around windows and tells their size
// (_NET_FRAME_EXTENTS among _NET_SUPPORTED). False off X11.
bool WindowManagerTellsFrames(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!InfoOf(window, info, SDL_SYSWM_X11))
        return false;
    Display* display = info.info.x11.display;
    const Property supported(display, DefaultRootWindow(display), "_NET_SUPPORTED");
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    for (unsigned long i = 0; i < supported.count; ++i)
        if (supported.items[i] == extents)
            return true;
    return false;
}

// The frame the window manager has put around the window, once it has said so; false before.
bool FrameTold(SDL_Window* window, desktop::Frame& frame) {
    SDL_SysWMinfo info;
    if (!InfoOf(window, info, SDL_SYSWM_X11))
        return false;
    const Property extents(info.info.x11.display, info.info.x11.window, "_NET_FRAME_EXTENTS");
    if (extents.count != 4)
        return false;
    // Left, right, top, bottom; a window manager's value beyond a screen is no frame.
    const auto side = [&](int i) {
        return extents.items[i] < 4096 ? static_cast<int>(extents.items[i]) : 0;
    };
    frame = {side(0), side(1), side(2), side(3)};
    return true;
}

} // namespace

desktop::FrameAnswer desktop::FrameOf(SDL_Window* window, Frame& frame) {
    if (!WindowManagerTellsFrames(window))
        return FrameAnswer::NotTold;
    const Uint64 end = SDL_GetTicks64() + kFrameWaitMs;
    while (!FrameTold(window, frame)) {
        if (SDL_GetTicks64() >= end)
            return FrameAnswer::NotYet;
        SDL_Delay(5);
    }
    return FrameAnswer::Known;
}

bool desktop::HeldButtons(SDL_Window* window, Uint32& buttons) {
    SDL_SysWMinfo info;
    if (!InfoOf(window, info, SDL_SYSWM_X11))
        return false;
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                       &x, &y, &mask))
        return false;
    buttons = 0;
    for (const auto& b : kButtons)
        if (mask & b.mask)
            buttons |= SDL_BUTTON(b.sdl);
    return true;
}

void desktop::SendRelease(SDL_Window* window, Uint8 button, int x, int y) {
    SDL_SysWMinfo info;
    if (!InfoOf(window, info, SDL_SYSWM_X11))
        return;
    for (const auto& b : kButtons) {
        if (b.sdl != button)
            continue;
        Display* display = info.info.x11.display;
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xbutton.type = ButtonRelease;
        event.xbutton.display = display;
        event.xbutton.window = info.info.x11.window;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.time = CurrentTime;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.state = b.mask;
        event.xbutton.button = b.x;
        event.xbutton.same_screen = True;
        XSendEvent(display, info.info.x11.window, False, ButtonReleaseMask, &event);
        XFlush(display);
    }
}

void desktop::EndIfConnectionLost(SDL_Window* window) {
    // SDL 2.26 says that its connection to the compositor failed only with its quit event.
    SDL_SysWMinfo info;
    if (InfoOf(window, info, SDL_SYSWM_WAYLAND) && info.info.wl.display &&
        wl_display_get_error(info.info.wl.display) != 0)
        EndForLostDisplay(probe::WaylandName(std::getenv("WAYLAND_DISPLAY")));
}
