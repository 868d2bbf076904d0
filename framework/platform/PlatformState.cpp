// The platform's process-wide state and its window registry.
#include "PlatformState.h"

#include <algorithm>

PlatformState& Platform() {
    static auto* state = new PlatformState;
    return *state;
}

const WindowRecord* PlatformState::FindWindowRecord(std::uint32_t id) const {
    const auto it = std::find_if(windows.begin(), windows.end(),
                                 [id](const WindowRecord& r) { return r.id == id; });
    return it == windows.end() ? nullptr : &*it;
}

void PlatformState::AddWindow(const WindowRecord& record) {
    windows.push_back(record);
}

void PlatformState::RemoveWindow(HWND window) {
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const WindowRecord& r) { return r.window == window; }),
                  windows.end());
}
