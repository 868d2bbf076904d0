// Modal boxes and lines through replaceable sinks, test seams kept in the platform state; by
// default the backend shows the box, and with no display to show it on, or once the program is
// ending, the text goes to standard error and the program goes on.
#include "Dialogs.h"

#include <atomic>
#include <cstdio>
#include <utility>

#include "Backend.h"
#include "ModalLoop.h"
#include "PlatformState.h"

namespace {

// The backend opens the box, the loop goes on here while it is open, and the backend ends it.
bool ShowBox(const DialogRequest& request) {
    std::atomic<bool> closed{false};
    NativeBox* box = backend::OpenBox(request.Owner, request.Text, request.Caption,
                                      (request.Flags & MB_ICONINFORMATION) != 0, closed);
    if (!box)
        return false;
    RunModalLoop(closed);
    return backend::CloseBox(box);
}

void ShowModal(const DialogRequest& request) {
    // With no display a box would show nowhere, and might never return; once the loop is to
    // end, a box would keep the program from ending.
    if (!Platform().quitting && backend::DisplayVisible() && ShowBox(request))
        return;
    const String line =
        (request.Caption.empty() ? request.Text : request.Caption + ": " + request.Text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The platform state is never destroyed, so a form may still show a message while the program
// exits.
void Show(const DialogRequest& request) {
    // A copy: a sink may install another while it runs.
    const DialogSink sink = Platform().dialogSink;
    if (sink)
        sink(request);
    else
        ShowModal(request);
}

} // namespace

DialogSink SetDialogSink(DialogSink sink) {
    return std::exchange(Platform().dialogSink, std::move(sink));
}

LineSink SetLineSink(LineSink sink) {
    return std::exchange(Platform().lineSink, std::move(sink));
}

void ShowMessage(const String& text) {
    DialogRequest request;
    request.Text = text;
    Show(request);
}

void WriteLine(const String& line) {
    if (const LineSink sink = Platform().lineSink) {
        sink(line);
        return;
    }
    const String text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Some C libraries buffer a standard error that goes to a file or a pipe.
    std::fflush(stderr);
}

void ShowErrorLine(const String& line) {
    WriteLine(line);
    if (!backend::HasStandardError())
        ShowMessage(line);
}

int MessageBox(HWND owner, const String& text, const String& caption, UINT flags) {
    DialogRequest request;
    request.Text = text;
    request.Caption = caption;
    request.Flags = flags;
    request.Owner = owner;
    Show(request);
    return 1;
}
