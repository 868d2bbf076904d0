// The window state, mouse capture and screen size on SDL.
#include "Desktop.h"
#include "Display.h"
#include "Translate.h"
#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/PlatformState.h"

namespace {

// How long a window manager may take to answer a request to maximise or restore; a report
// against the state asked for within this time is taken for the answer to an older request.
constexpr Uint64 kAnswerMs = 1000;

// SDL sets its own flag at the request and acts only when the flag differs, so a stale
// report, which sets the flag back, would make it refuse the next request: the state asked
// for is kept here and decides.
void Ask(NativeWindow* window, bool maximized) {
    window->maximized = maximized;
    window->askedAt = SDL_GetTicks64();
    if (maximized)
        SDL_MaximizeWindow(window->sdl);
    else
        SDL_RestoreWindow(window->sdl);
}

} // namespace

bool backend::IsMaximized(NativeWindow* window) {
    return window->maximized;
}

bool backend::IsMinimized(NativeWindow* window) {
    return (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

void backend::SetMaximized(NativeWindow* window, bool maximized) {
    Ask(window, maximized);
}

bool display::TakeStateReport(std::uint32_t windowId, bool maximized) {
    const WindowRecord* record = Platform().FindWindowRecord(windowId);
    if (!record)
        return true;
    NativeWindow* window = record->window;
    if (maximized == window->maximized)
        return true;
    if (window->askedAt != 0 && SDL_GetTicks64() - window->askedAt < kAnswerMs) {
        Ask(window, window->maximized);
        return false;
    }
    window->maximized = maximized; // the window manager's own change, or a late answer
    return true;
}

namespace {

// The window the pointer is in as SDL has it, else the main form's.
SDL_Window* PointerWindow() {
    if (SDL_Window* focus = SDL_GetMouseFocus())
        return focus;
    TForm* main = Platform().mainForm;
    return main && main->HandleAllocated() ? main->Handle()->sdl : nullptr;
}

} // namespace

std::uintptr_t backend::HeldButtons() {
    Uint32 held = 0;
    if (!desktop::HeldButtons(PointerWindow(), held))
        held = SDL_GetMouseState(nullptr, nullptr);
    return HeldButtonFlags(held);
}

void display::CatchUpButtons() {
    SDL_Window* window = PointerWindow();
    Uint32 held = 0;
    if (!desktop::HeldButtons(window, held))
        return;
    int x = 0, y = 0;
    const Uint32 recorded = SDL_GetMouseState(&x, &y);
    for (const Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT})
        if ((recorded & SDL_BUTTON(button)) && !(held & SDL_BUTTON(button)))
            desktop::SendRelease(window, button, x, y);
}

void backend::CaptureMouse(NativeWindow* window) {
    SDL_CaptureMouse(window ? SDL_TRUE : SDL_FALSE);
}

void backend::ScreenSize(int& width, int& height) {
    SDL_Rect r{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &r);
    width = r.w;
    height = r.h;
}
