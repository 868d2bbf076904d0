// The display connection, the GL attributes every window is made with, and the SDL windows
// behind the forms, registered in the platform state under SDL's window ids.
#include "Display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "WindowSystem.h"
#include "linux/DisplayProbe.h"
#include "linux/Signals.h"
#include "linux/XErrors.h"
#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/PlatformState.h"
#include "platform/Report.h"

namespace {

// The process that loaded the program; SDL shows its X11 message boxes from a forked child.
const pid_t kProcess = getpid();

// How long a window manager that tells the size of its frames may take to frame a window.
constexpr Uint64 kFrameWaitMs = 1000;

bool RequestedByName(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && driver && SDL_strcasecmp(wanted, driver) == 0;
}

bool Headless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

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
    String id = program_invocation_short_name;
    if (id.rfind("lumora-", 0) != 0)
        id = "lumora-" + id;
    setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
}

float PixelScale(SDL_Window* window) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

} // namespace

float display::PixelScaleOf(std::uint32_t windowId) {
    const WindowRecord* record = Platform().FindWindowRecord(windowId);
    return record ? PixelScale(record->window->sdl) : 1.0f;
}

void display::EndIfDisplayLost() {
    const std::vector<WindowRecord>& windows = Platform().windows;
    if (!windows.empty() && wayland::ConnectionLost(windows.front().window->sdl))
        EndForLostDisplay(probe::WaylandName(std::getenv("WAYLAND_DISPLAY")));
}

namespace backend {

bool OpenDisplay(String& error) {
    PlatformState& state = Platform();
    if (state.displayOpen)
        return true;
    const char* driverHint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const probe::Wayland wayland =
        probe::WaylandBeforeX11(driverHint, false) ? probe::AskWayland() : probe::Wayland::NotAsked;
    if (wayland == probe::Wayland::WithoutSeat && !CopesWithoutSeat() &&
        probe::WaylandBeforeX11(driverHint, probe::XServerAnswers())) {
        error = "kompozytor Wayland " + probe::WaylandName(std::getenv("WAYLAND_DISPLAY")) +
                " nie udostępnia klawiatury ani myszy (wl_seat)";
        return false;
    }
    NameTheWindows();
    signals::Watch();
    int failed = 0;
    {
        // SDL's own try at a compositor known not to be there would only print libwayland's
        // complaint, which means nothing to someone who asked for a window.
        probe::QuietWaylandLog quiet(wayland == probe::Wayland::Unreachable);
        failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    // SDL falls back to a driver that shows nothing when no display can be opened; a
    // program that runs invisibly helps nobody, so that counts as no display unless asked for.
    const char* driver = failed ? nullptr : SDL_GetCurrentVideoDriver();
    if (failed || (Headless(driver) && !RequestedByName(driver))) {
        error = "brak serwera wyświetlania (" +
                probe::TriedDisplays(std::getenv("DISPLAY"), probe::XServerAnswers(),
                                     std::getenv("WAYLAND_DISPLAY"),
                                     wayland != probe::Wayland::Unreachable) +
                ")";
        if (failed)
            error += String(": ") + SDL_GetError();
        else
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The window's visual is chosen when it is made, so every window is made with the one
    // format the framework asks for: RGBA, 16 depth bits, double buffered.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (driver && std::strcmp(driver, "x11") == 0)
        TakeOverXErrors();
    state.displayOpen = true;
    signals::LetTheLoopAnswer(true);
    return true;
}

void CloseDisplay() {
    PlatformState& state = Platform();
    if (!state.displayOpen)
        return;
    signals::LetTheLoopAnswer(false);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.displayOpen = false;
}

bool DisplayVisible() {
    return Platform().displayOpen && !Headless(SDL_GetCurrentVideoDriver());
}

bool MayTearDown() {
    return getpid() == kProcess;
}

HWND NewWindow(TForm* form, const TFormLayout& layout, const String& caption) {
    const int w = std::max(layout.Width, 1), h = std::max(layout.Height, 1);
    SDL_Window* sdl = SDL_CreateWindow(caption.c_str(), layout.Left, layout.Top, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl) {
        Report(String("cannot create a window: ") + SDL_GetError());
        return nullptr;
    }
    auto* window = new NativeWindow;
    window->sdl = sdl;
    window->dc.window = window;
    Platform().AddWindow({SDL_GetWindowID(sdl), window, form});
    return window;
}

void FreeWindow(HWND window) {
    if (!window)
        return;
    Platform().RemoveWindow(window);
    SDL_DestroyWindow(window->sdl);
    delete window;
}

void ClientSizeOf(HWND window, int& width, int& height) {
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
}

void ResizeClient(HWND window, int width, int height) {
    const float scale = PixelScale(window->sdl);
    SDL_SetWindowSize(window->sdl, std::max(1, static_cast<int>(width / scale)),
                      std::max(1, static_cast<int>(height / scale)));
}

void SetTitle(HWND window, const String& caption) {
    SDL_SetWindowTitle(window->sdl, caption.c_str());
}

void Reveal(HWND window, const TFormLayout& layout) {
    SDL_ShowWindow(window->sdl);
    // The resource gives the outer size; once the window manager has framed the window, take
    // the frame off the client area so the whole window has the size the resource asks for.
    if (window->frameApplied)
        return;
    x11::Frame frame;
    bool known = false;
    if (x11::WindowManagerTellsFrames(window->sdl)) {
        // It says so as it frames the window, about when SDL sees it mapped; SDL's own record
        // of the frame follows only once SDL reads its events, so the window's is read.
        const Uint64 end = SDL_GetTicks64() + kFrameWaitMs;
        while (!(known = x11::FrameOf(window->sdl, frame)) && SDL_GetTicks64() < end)
            SDL_Delay(5);
    } else {
        known = SDL_GetWindowBordersSize(window->sdl, &frame.top, &frame.left, &frame.bottom,
                                         &frame.right) == 0;
    }
    if (known && frame.top + frame.left + frame.bottom + frame.right > 0) {
        SDL_SetWindowSize(window->sdl, std::max(1, layout.Width - frame.left - frame.right),
                          std::max(1, layout.Height - frame.top - frame.bottom));
        window->frameApplied = true;
    }
}

void Conceal(HWND window) {
    SDL_HideWindow(window->sdl);
}

} // namespace backend
