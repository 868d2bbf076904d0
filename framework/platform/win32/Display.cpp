// The display on Win32: always the desktop the program runs on, shown to a person once open (the
// window class that opens it is the windows', Windows.cpp).
#include "State.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"

namespace backend {

BackendState* NewState() {
    return new BackendState;
}

bool DisplayVisible() {
    return Platform().displayOpen;
}

bool MayTearDown() {
    return true;
}

} // namespace backend
