// Top-level windows of the one window class the backend registers, as opaque handles.
// Internal to the platform layer; includes no Windows header.
#pragma once

#include <cstdint>
#include <string>

namespace win32 {

using WindowHandle = void*;

// Called for every message of a bound window, with the native values; answers whether the
// system's default processing should follow. Painting is begun and ended around it.
using MessageHandler = bool (*)(void* context, std::uint32_t msg, std::uintptr_t wParam,
                                std::intptr_t lParam);

// Registers the window class once; false (and the reason in `error`) when it cannot be had.
bool RegisterWindowClass(std::string& error);

// A hidden, resizable top-level window with this caption (UTF-8), place and outer size in
// logical units (pixels at 96 DPI), taken on at its monitor's DPI: its client area is the
// layout's at 96 DPI scaled to that DPI. A change of the DPI later resizes it to the system's
// suggestion. Messages sent while it is being made get the default processing; later ones go
// to the handler. Null on failure, with the reason in `error`.
WindowHandle CreateTopLevel(const std::string& caption, int left, int top, int width, int height,
                            MessageHandler handler, void* context, std::string& error);
void DestroyTopLevel(WindowHandle window);
// A number for the window, never 0, the same for its whole life.
std::uint32_t WindowNumber(WindowHandle window);

void SetCaption(WindowHandle window, const std::string& caption);
// The drawable area in pixels.
void ClientSize(WindowHandle window, int& width, int& height);
// Resizes the window so that its client area has this size in pixels.
void SetClientSize(WindowHandle window, int width, int height);

// Maximising or restoring a hidden window keeps it hidden, as on other window systems: the
// window takes that state when it is shown.
enum class WindowState { Hidden, Shown, Maximised, Restored };
void SetState(WindowHandle window, WindowState state);
bool IsMaximised(WindowHandle window);
bool IsMinimised(WindowHandle window);
// Visible and not minimised.
bool IsOnScreen(WindowHandle window);

void CaptureMouse(WindowHandle window);
void EndMouseCapture();

} // namespace win32
