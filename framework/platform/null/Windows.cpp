// The windows: a size, a state and a surface each, shown to nobody. A new size is reported to
// the form by the loop's next turn, as a window system reports it.
#include "State.h"

#include <algorithm>

#include "Egl.h"
#include "platform/Backend.h"

namespace {

void Resize(NativeWindow* window, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == window->width && height == window->height)
        return;
    window->width = width;
    window->height = height;
    null::ResizeSurface(window->dc);
    TheBackend().posted.push_back({window->id, TMessage{WM_SIZE, 0, MakeSizeParam(width, height)}});
}

} // namespace

namespace backend {

NativeWindow* NewWindow(const Place& place, const std::string&, std::string&) {
    auto* window = new NativeWindow;
    window->id = TheBackend().nextWindow++;
    window->width = window->normalWidth = std::max(place.width, 1);
    window->height = window->normalHeight = std::max(place.height, 1);
    window->dc.window = window;
    return window;
}

void FreeWindow(NativeWindow* window) {
    null::FreeSurface(window->dc);
    delete window;
}

std::uint32_t WindowNumber(NativeWindow* window) {
    return window->id;
}

void ClientSizeOf(NativeWindow* window, int& width, int& height) {
    width = window->width;
    height = window->height;
}

void ResizeClient(NativeWindow* window, int width, int height) {
    if (!window->maximized) {
        window->normalWidth = width;
        window->normalHeight = height;
    }
    Resize(window, width, height);
}

void SetTitle(NativeWindow*, const std::string&) {}

void Reveal(NativeWindow*, const Place&) {}

void Conceal(NativeWindow*) {}

bool IsMaximized(NativeWindow* window) {
    return window->maximized;
}

bool IsMinimized(NativeWindow*) {
    return false;
}

// Maximised fills the screen, as a window manager would have it.
void SetMaximized(NativeWindow* window, bool maximized) {
    if (maximized == window->maximized)
        return;
    window->maximized = maximized;
    int width = window->normalWidth, height = window->normalHeight;
    if (maximized)
        ScreenSize(width, height);
    Resize(window, width, height);
}

void CaptureMouse(NativeWindow*) {}

// No mouse: only the buttons a test's messages press, which the portable layer keeps.
std::uintptr_t HeldButtons() {
    return 0;
}

} // namespace backend
