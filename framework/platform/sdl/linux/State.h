// The SDL backend's own process state, kept in the platform state (Platform().backend): all of
// it is the Linux desktop's. Internal to the backend.
#pragma once

#include "Signals.h"

struct BackendState {
    signals::WatchState signals;
};

// Platform().backend, as this backend defines it.
BackendState& DesktopState();
