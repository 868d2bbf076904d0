// The modal box on SDL. SDL shows its boxes from a child process and waits for it (a forked
// child on X11, zenity on Wayland), so that wait runs on a thread of its own while this thread
// goes on with the loop until the box is closed, or until the loop is to end, which ends the
// box's process; every other SDL video call stays here. The lines of ShowErrorLine need no box
// here: they go to standard error.
#include <atomic>

#include "BoxProcess.h"
#include "Desktop.h"
#include "Display.h"
#include "platform/Backend.h"
#include "platform/PlatformState.h"
#include "platform/Report.h"

namespace {

struct Box {
    Uint32 flags = 0;
    String caption;
    const String* text = nullptr;
    SDL_Window* owner = nullptr;
    int shown = -1;
    String error;
    BoxProcess process;
    std::atomic<bool> closed{false};
};

void Show(Box& box) {
    box.shown =
        SDL_ShowSimpleMessageBox(box.flags, box.caption.c_str(), box.text->c_str(), box.owner);
    if (box.shown != 0)
        box.error = SDL_GetError(); // SDL keeps its error text per thread
}

// An SDL thread rather than a plain one: SDL frees what it keeps for a thread of its own
// (the error text among it) when the thread ends.
int WaitForTheBox(void* data) {
    Box& box = *static_cast<Box*>(data);
    box.process.Run([&box] { Show(box); });
    box.closed = true;
    backend::WakeLoop();
    return 0;
}

} // namespace

bool backend::ShowBox(NativeWindow* owner, const String& text, const String& caption,
                      bool information) {
    Box box;
    box.flags = information ? SDL_MESSAGEBOX_INFORMATION : 0;
    box.caption = caption.empty() ? desktop::ProgramName() : caption;
    box.text = &text;
    box.owner = owner ? owner->sdl : nullptr;
    // The box's process runs on a display connection of its own; make sure an error there is
    // reported rather than ending it, whatever handler was left in place before.
    desktop::TakeOverErrors();
    if (SDL_Thread* wait = SDL_CreateThread(WaitForTheBox, "lumora-box", &box)) {
        RunModalLoop(box.closed);
        if (!box.closed)
            box.process.End();
        SDL_WaitThread(wait, nullptr);
    } else {
        Report(String("no thread to wait for a message box on, so the scene stops: ") +
               SDL_GetError());
        box.process.Run([&box] { Show(box); });
    }
    desktop::TakeOverErrors();
    if (Platform().openBoxes == 0 && !box.process.Ended())
        display::CatchUpButtons();
    if (box.shown == 0 || box.process.Ended())
        return true;
    Report("cannot show a message box: " + box.error);
    return false;
}

// Started from a terminal or from a desktop menu (whose session keeps a log of it), a program
// here has one.
bool backend::HasStandardError() {
    return true;
}
