// What Xlib reports, taken over from its defaults, which end the process. Kept apart from the
// form headers: Xlib's names (Screen, Window) would clash with ours.
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "platform/Backend.h"
#include "platform/Report.h"
#include "platform/sdl/Desktop.h"

namespace {

int ReportXError(Display*, XErrorEvent* error) {
    Report("X error " + std::to_string(error->error_code) + " (request " +
           std::to_string(error->request_code) + ") ignored");
    return 0;
}

// Never returns: Xlib would end the process with exit() if it did.
int EndForLostConnection(Display* display) {
    // A box's process loses its own connection too; the program says it once, for both.
    if (!backend::MayTearDown())
        std::_Exit(1);
    const char* name = DisplayString(display);
    EndForLostDisplay(String("DISPLAY=") + (name ? name : ""));
}

} // namespace

void desktop::TakeOverErrors() {
    XSetErrorHandler(ReportXError);
    XSetIOErrorHandler(EndForLostConnection);
}
