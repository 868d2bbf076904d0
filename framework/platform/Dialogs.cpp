// Modal boxes through one replaceable sink, a test seam; by default the backend shows the box,
// and with no display to show it on, or once the program is ending, the text goes to standard
// error and the program goes on.
#include "Dialogs.h"

#include <cstdio>

#include "Backend.h"
#include "PlatformState.h"

namespace {

void ShowModal(const DialogRequest& request) {
    // With no display a box would show nowhere, and might never return; once the loop is to
    // end, a box would keep the program from ending.
    if (!Platform().quitting && backend::DisplayVisible() && backend::ShowBox(request))
        return;
    const String line =
        (request.Caption.empty() ? request.Text : request.Caption + ": " + request.Text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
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

void ShowErrorLine(const String& line) {
    const String text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Some C libraries buffer a standard error that goes to a file or a pipe.
    std::fflush(stderr);
    if (!backend::HasStandardError())
        ShowMessage(line);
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
