// The Win32 backend's own process state, kept in the platform state (Platform().backend).
// Internal to the backend; includes no Windows header and no platform header, so that the
// Native* files may use it.
#pragma once

#include <exception>

struct BackendState {
    void* deadlineTimer = nullptr; // the loop's timer (a HANDLE), made on its first wait
    bool deadlineTimerMade = false;
    bool millisecondScheduling = false; // granted, where there is no high-resolution timer
    bool clockClassRegistered = false;  // the window class of a box's clock
    // An exception that waits to cross back out of the system's frames.
    std::exception_ptr pendingException;
};

namespace win32 {

// Platform().backend, as this backend defines it.
BackendState& State();

} // namespace win32
