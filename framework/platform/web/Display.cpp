// The page as the display: always open, in front of a person once the program has opened it,
// its screen's size in pixels; and the backend's state.
#include <emscripten.h>

#include <cmath>

#include "State.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"

BackendState* backend::NewState() {
    return new BackendState;
}

namespace backend {

bool OpenDisplay(String&) {
    return true;
}

void CloseDisplay() {}

// The page is in front of a person once the program has opened it (under node, the tests'
// wasm has no page).
bool DisplayVisible() {
    return Platform().displayOpen;
}

// The page has one process: nothing is forked.
bool MayTearDown() {
    return true;
}

void ScreenSize(int& width, int& height) {
    emscripten_get_screen_size(&width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    width = static_cast<int>(std::lround(width * ratio));
    height = static_cast<int>(std::lround(height * ratio));
}

} // namespace backend
