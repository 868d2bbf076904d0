// The platform's process-wide state and its window registry.
#include "PlatformState.h"

#include <algorithm>
#include <utility>

#include "Backend.h"

// Builds the state and its backend part once, in a thread-safe static initializer, and every other
// function here works on that object; backend::NewState must not call Platform(), which would
// re-enter the initializer.
PlatformState& Platform() {
    static auto* state = [] {
        auto* made = new PlatformState;
        made->backend = backend::NewState();
        return made;
    }();
    return *state;
}

BackendState& TheBackend() {
    return *Platform().backend;
}

void ResetPlatformState() {
    PlatformState& state = Platform();
    // A field not carried over below returns to its default, so a new field that living objects
    // rely on must be added here.
    PlatformState fresh;
    fresh.displayOpen = state.displayOpen;
    fresh.mainForm = state.mainForm;
    fresh.windows = std::move(state.windows);
    fresh.timers = std::move(state.timers);
    fresh.backend = state.backend;
    state = std::move(fresh);
}

const WindowRecord* PlatformState::FindWindowRecord(std::uint32_t id) const {
    const auto it = std::find_if(windows.begin(), windows.end(),
                                 [id](const WindowRecord& r) { return r.id == id; });
    // The pointer goes into the vector, so adding or removing a window can invalidate it.
    return it == windows.end() ? nullptr : &*it;
}

void PlatformState::AddWindow(const WindowRecord& record) {
    windows.push_back(record);
}

void PlatformState::RemoveWindow(HWND window) {
    // Matches by handle, not id; an unknown window changes nothing.
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const WindowRecord& r) { return r.window == window; }),
                  windows.end());
}
