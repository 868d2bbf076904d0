// The modal box on SDL: a simple message box, owned by the form's window when it has one.
#include <cerrno>

#include "Display.h"
#include "XErrors.h"
#include "platform/Backend.h"
#include "platform/Dialogs.h"
#include "platform/Report.h"

bool backend::ShowBox(const DialogRequest& request) {
    if (!DisplayVisible())
        return false;
    const Uint32 flags = (request.Flags & MB_ICONINFORMATION) ? SDL_MESSAGEBOX_INFORMATION : 0;
    SDL_Window* owner = request.Owner ? request.Owner->sdl : nullptr;
    const String caption =
        request.Caption.empty() ? program_invocation_short_name : request.Caption;
    // The box runs on an X connection of its own; make sure an X error on it is reported
    // rather than ending the program, whatever handler was left in place before.
    ReportXErrorsInsteadOfExiting();
    const int shown = SDL_ShowSimpleMessageBox(flags, caption.c_str(), request.Text.c_str(), owner);
    ReportXErrorsInsteadOfExiting();
    if (shown == 0)
        return true;
    Report(String("cannot show a message box: ") + SDL_GetError());
    return false;
}
