// The modal box on SDL. SDL shows its boxes from a child process and waits for it (a forked
// child on X11, zenity on Wayland), so that wait runs on a helper thread while this thread
// goes on with the loop until the box is closed; every other SDL video call stays here.
#include <atomic>
#include <cerrno>
#include <thread>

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
    // The box's child runs on an X connection of its own; make sure an X error there is
    // reported rather than ending it, whatever handler was left in place before.
    ReportXErrorsInsteadOfExiting();
    std::atomic<bool> closed{false};
    int shown = -1;
    String error;
    std::thread wait([&] {
        shown = SDL_ShowSimpleMessageBox(flags, caption.c_str(), request.Text.c_str(), owner);
        if (shown != 0)
            error = SDL_GetError(); // SDL keeps its error text per thread
        closed = true;
        WakeLoop();
    });
    RunModalLoop(closed);
    wait.join();
    ReportXErrorsInsteadOfExiting();
    if (shown == 0)
        return true;
    Report("cannot show a message box: " + error);
    return false;
}
