// Modal boxes through one replaceable sink; with no display to show them on, the text goes to
// standard error and the program goes on.
#include "Dialogs.h"

#include <cerrno>
#include <cstdio>

#include "Display.h"
#include "XErrors.h"

namespace {

void ShowModal(const DialogRequest& request) {
    if (display::IsVisible()) {
        const Uint32 flags = (request.Flags & MB_ICONINFORMATION) ? SDL_MESSAGEBOX_INFORMATION : 0;
        SDL_Window* owner = request.Owner ? request.Owner->sdl : nullptr;
        const String caption =
            request.Caption.empty() ? program_invocation_short_name : request.Caption;
        // The box runs on an X connection of its own; make sure an X error on it is reported
        // rather than ending the program, whatever handler was left in place before.
        ReportXErrorsInsteadOfExiting();
        const int shown =
            SDL_ShowSimpleMessageBox(flags, caption.c_str(), request.Text.c_str(), owner);
        ReportXErrorsInsteadOfExiting();
        if (shown == 0)
            return;
        std::fprintf(stderr, "lumora: cannot show a message box: %s\n", SDL_GetError());
    }
    if (request.Caption.empty())
        std::fprintf(stderr, "%s\n", request.Text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", request.Caption.c_str(), request.Text.c_str());
}

// Never destroyed, so a form may still show a message while the program exits.
DialogSink& Sink() {
    static auto* sink = new DialogSink(ShowModal);
    return *sink;
}

} // namespace

DialogSink SetDialogSink(DialogSink sink) {
    DialogSink previous = std::move(Sink());
    Sink() = sink ? std::move(sink) : DialogSink(ShowModal);
    return previous;
}

void ShowMessage(const String& text) {
    DialogRequest request;
    request.Text = text;
    Sink()(request);
}

int MessageBox(HWND owner, const String& text, const String& caption, UINT flags) {
    DialogRequest request;
    request.Text = text;
    request.Caption = caption;
    request.Flags = flags;
    request.Owner = owner;
    Sink()(request);
    return 1;
}
