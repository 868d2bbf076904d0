// The modal box on SDL. SDL shows its boxes from a child process and waits for it (a forked
// child on X11, zenity on Wayland), so that wait runs on a thread of its own while the loop goes
// on on this one until the box is closed, or until the loop is to end, which ends the box's
// process; every other SDL video call stays here. The lines of ShowErrorLine need no box
// here: they go to standard error.
#include <atomic>

#include "BoxProcess.h"
#include "Desktop.h"
#include "State.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"
#include "platform/Report.h"

struct NativeBox {
    Uint32 flags = 0;
    String caption;
    String text;
    SDL_Window* owner = nullptr;
    int shown = -1;
    String error;
    BoxProcess process;
    std::atomic<bool>* closed = nullptr;
    SDL_Thread* wait = nullptr;
};

namespace {

void Show(NativeBox& box) {
    box.shown =
        SDL_ShowSimpleMessageBox(box.flags, box.caption.c_str(), box.text.c_str(), box.owner);
    if (box.shown != 0)
        box.error = SDL_GetError(); // SDL keeps its error text per thread
}

// An SDL thread rather than a plain one: SDL frees what it keeps for a thread of its own
// (the error text among it) when the thread ends.
int WaitForTheBox(void* data) {
    NativeBox& box = *static_cast<NativeBox*>(data);
    box.process.Run([&box] { Show(box); });
    *box.closed = true;
    backend::WakeLoop();
    return 0;
}

} // namespace

NativeBox* backend::OpenBox(NativeWindow* owner, const String& text, const String& caption,
                            bool information, std::atomic<bool>& closed) {
    auto* box = new NativeBox;
    box->flags = information ? SDL_MESSAGEBOX_INFORMATION : 0;
    box->caption = caption.empty() ? desktop::ProgramName() : caption;
    box->text = text;
    box->owner = owner ? owner->sdl : nullptr;
    box->closed = &closed;
    // The box's process runs on a display connection of its own; make sure an error there is
    // reported rather than ending it, whatever handler was left in place before.
    desktop::TakeOverErrors();
    box->wait = SDL_CreateThread(WaitForTheBox, "lumora-box", box);
    if (!box->wait) {
        Report(String("no thread to wait for a message box on, so the scene stops: ") +
               SDL_GetError());
        box->process.Run([box] { Show(*box); });
        closed = true;
    }
    return box;
}

bool backend::CloseBox(NativeBox* box) {
    if (!*box->closed)
        box->process.End();
    if (box->wait)
        SDL_WaitThread(box->wait, nullptr);
    desktop::TakeOverErrors();
    if (Platform().openBoxes == 0 && !box->process.Ended())
        display::CatchUpButtons();
    const bool shown = box->shown == 0 || box->process.Ended();
    if (!shown)
        Report("cannot show a message box: " + box->error);
    delete box;
    return shown;
}

// Started from a terminal or from a desktop menu (whose session keeps a log of it), a program
// here has one.
bool backend::HasStandardError() {
    return true;
}
