// Kept apart from the form headers: Xlib's names (Screen, Window) would clash with ours.
#include "XErrors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace {

int Report(Display*, XErrorEvent* error) {
    std::fprintf(stderr, "lumora: X error %d (request %d) ignored\n", error->error_code,
                 error->request_code);
    return 0;
}

} // namespace

void ReportXErrorsInsteadOfExiting() {
    XSetErrorHandler(Report);
}
