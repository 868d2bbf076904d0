// Frames at the display's pace. The browser shows at most one frame of a canvas per animation
// frame, so a frame asked for between two (by a timer's tick, an event) is booked instead of
// drawn, and the animation frame draws each booked window once, by a WM_PAINT, in the state of
// that moment. A hidden page gets no animation frames (nor turns of the loop, page.js): what
// was booked is drawn once it is shown again; so is a canvas's, while its WebGL context is lost,
// once the context is back (Gl.cpp).
#include <emscripten.h>

#include <algorithm>

#include "State.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"

namespace {

// clang-format off
EM_JS(void, AskForAnimationFrame, (), { Module.lumora.askRefresh(); });
EM_JS(void, CountFrames, (int drawn), { Module.lumora.frames += drawn; });
// The animation frame came while a box's loop waited (page.js); asking takes the news.
EM_JS(bool, TakeRefreshDue, (), {
    var due = Module.lumora.refreshDue;
    Module.lumora.refreshDue = false;
    return due;
});
// clang-format on

bool ContextLost(const NativeWindow& window) {
    return window.context && window.context->lost;
}

void Draw(std::uint32_t id) {
    BackendState& page = TheBackend();
    page.painting = id;
    DeliverMessage(id, TMessage{WM_PAINT, 0, 0});
    page.painting = 0;
}

void DrawBookedFrames() {
    BackendState& page = TheBackend();
    std::vector<std::uint32_t> booked;
    booked.swap(page.framesBooked);
    int drawn = 0;
    for (const std::uint32_t id : booked) {
        if (Platform().quitting)
            break;
        const NativeWindow* window = web::WindowOf(id);
        if (!window)
            continue;
        if (ContextLost(*window)) {
            page.framesBooked.push_back(id);
            continue;
        }
        Draw(id);
        ++drawn;
    }
    CountFrames(drawn);
}

} // namespace

// page.js: the browser's animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_refresh() {
    DrawBookedFrames();
}

// Test seam, page.js's drawForReading: every canvas drawn now, in the state of this moment, for
// a reader of its pixels in the same task (the browser keeps no frame it has shown); not
// counted as frames.
extern "C" EMSCRIPTEN_KEEPALIVE void lumora_web_draw_for_reading() {
    for (const WindowRecord& record : Platform().windows)
        if (!ContextLost(*record.window))
            Draw(record.id);
}

void web::DrawFramesIfDue() {
    if (TakeRefreshDue())
        DrawBookedFrames();
}

bool backend::FrameWaits(DeviceContext* dc) {
    BackendState& page = TheBackend();
    const std::uint32_t id = dc->window->id;
    if (page.painting == id)
        return false;
    if (std::find(page.framesBooked.begin(), page.framesBooked.end(), id) ==
        page.framesBooked.end())
        page.framesBooked.push_back(id);
    if (!ContextLost(*dc->window))
        AskForAnimationFrame();
    return true;
}
