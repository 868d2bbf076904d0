// Kept apart from the form headers: Xlib's names (Screen, Window) would clash with ours.
#include "XErrors.h"

#include <X11/Xlib.h>

#include <string>

#include "platform/Report.h"

namespace {

int ReportXError(Display*, XErrorEvent* error) {
    Report("X error " + std::to_string(error->error_code) + " (request " +
           std::to_string(error->request_code) + ") ignored");
    return 0;
}

} // namespace

void ReportXErrorsInsteadOfExiting() {
    XSetErrorHandler(ReportXError);
}
