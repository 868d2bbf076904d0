// The SDL windows behind the forms, registered in the platform state under SDL's window ids:
// their size, caption, showing, state, the mouse's capture and buttons, and the screen's size.
#include "State.h"

#include <algorithm>

#include "Desktop.h"
#include "Input.h"
#include "platform/Backend.h"
#include "platform/Forms.h"
#include "platform/PlatformState.h"

namespace {

float PixelScale(SDL_Window* window) {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    return ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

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

float display::PixelScaleOf(std::uint32_t windowId) {
    const WindowRecord* record = Platform().FindWindowRecord(windowId);
    return record ? PixelScale(record->window->sdl) : 1.0f;
}

namespace backend {

NativeWindow* NewWindow(const Place& place, const String& caption, String& error) {
    SDL_Window* sdl = SDL_CreateWindow(
        caption.c_str(), place.left, place.top, std::max(place.width, 1), std::max(place.height, 1),
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl) {
        error = SDL_GetError();
        return nullptr;
    }
    auto* window = new NativeWindow;
    window->sdl = sdl;
    window->dc.window = window;
    return window;
}

void FreeWindow(NativeWindow* window) {
    SDL_DestroyWindow(window->sdl);
    delete window;
}

std::uint32_t WindowNumber(NativeWindow* window) {
    return SDL_GetWindowID(window->sdl);
}

void ClientSizeOf(NativeWindow* window, int& width, int& height) {
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
}

void ResizeClient(NativeWindow* window, int width, int height) {
    const float scale = PixelScale(window->sdl);
    SDL_SetWindowSize(window->sdl, std::max(1, static_cast<int>(width / scale)),
                      std::max(1, static_cast<int>(height / scale)));
}

void SetTitle(NativeWindow* window, const String& caption) {
    SDL_SetWindowTitle(window->sdl, caption.c_str());
}

void Reveal(NativeWindow* window, const Place& place) {
    SDL_ShowWindow(window->sdl);
    // The resource gives the outer size; once the window manager has framed the window, take
    // the frame off the client area so the whole window has the size the resource asks for.
    if (window->frameApplied)
        return;
    desktop::Frame frame;
    const desktop::FrameAnswer answer = desktop::FrameOf(window->sdl, frame);
    const bool known = answer == desktop::FrameAnswer::Known ||
                       (answer == desktop::FrameAnswer::NotTold &&
                        SDL_GetWindowBordersSize(window->sdl, &frame.top, &frame.left,
                                                 &frame.bottom, &frame.right) == 0);
    if (known && frame.top + frame.left + frame.bottom + frame.right > 0) {
        SDL_SetWindowSize(window->sdl, std::max(1, place.width - frame.left - frame.right),
                          std::max(1, place.height - frame.top - frame.bottom));
        window->frameApplied = true;
    }
}

void Conceal(NativeWindow* window) {
    SDL_HideWindow(window->sdl);
}

} // namespace backend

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
