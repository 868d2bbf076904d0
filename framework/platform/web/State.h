// The web backend's native windows, its contexts and its process state, the page's. Internal to
// the backend.
#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Messages.h"
#include "platform/PlatformState.h"
#include "platform/Types.h"

namespace gl11 {
class Context;
}

struct NativeWindow;

struct DeviceContext {
    NativeWindow* window = nullptr;
    int pixelFormat = 0;
    bool depth = true; // the descriptor asked for depth bits
};

struct RenderingContext;

// A form's window is a canvas of the page, #lumora-N, with its status line under it.
struct NativeWindow {
    std::uint32_t id = 0;
    String selector; // "#lumora-N"
    DeviceContext dc;
    RenderingContext* context = nullptr; // the last one made on its canvas
    int width = 0, height = 0;           // the backing store, in pixels
    bool fullScreen = false;             // the browser's full screen is the canvas's
    InputState input;                    // what the translation of this window's events carries
};

// A WebGL 2 context and the gl11 layer's context on it, made current together.
struct RenderingContext {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl = 0;
    gl11::Context* layer = nullptr;
    NativeWindow* window = nullptr; // the one of its canvas
    bool lost = false;              // the browser took the WebGL context and has not given it back
};

namespace web {

struct Posted {
    std::uint32_t windowId = 0;
    TMessage message;
};

} // namespace web

// The page: what its events leave for the loop, and the loop's own state.
struct BackendState {
    std::deque<web::Posted> posted; // messages of events not yet delivered
    std::uint32_t nextWindow = 1;   // the number of the next canvas
    std::uint32_t keyWindow = 0;    // the window keys go to: the one last pressed in
    bool listening = false;         // the page's key listeners are set up (Input.cpp)
    bool followingLayout = false;   // the page's resize and full-screen listeners are (Windows.cpp)
    bool turnsPaused = false;       // no turn is asked for until an event comes
    RenderingContext* current = nullptr;
    std::vector<std::uint32_t> framesBooked; // windows whose next frame waits for the display
    std::uint32_t painting = 0; // the window whose booked frame is being drawn (Refresh.cpp)
};

namespace web {

// The window numbered `id`, null when there is none: a look-up in the platform's registry, here
// so that every room reaches the windows without calling the windows' own file.
inline NativeWindow* WindowOf(std::uint32_t id) {
    const WindowRecord* record = Platform().FindWindowRecord(id);
    return record ? record->window : nullptr;
}

// Queues a message of an event for the loop and wakes it (Loop.cpp).
void Post(std::uint32_t windowId, const TMessage& message);

// Sets the canvas's size from its CSS size and, when it changed, tells its form with WM_SIZE
// (Windows.cpp).
void TakeCanvasSize(NativeWindow& window);

// Sets up the listeners of the page's input for a window: its pointer, its wheel and the page's
// keys (Input.cpp).
void Listen(NativeWindow& window);

// Draws the frames booked for the display when the browser's animation frame came while a
// box's loop waited for its events (Refresh.cpp).
void DrawFramesIfDue();

} // namespace web
