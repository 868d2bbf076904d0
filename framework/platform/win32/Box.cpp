// The modal box on Win32: MessageBoxW, which runs a loop of its own, so the box has closed by
// the time it is open (MessageQueue.h keeps the timers going meanwhile).
#include "MessageQueue.h"
#include "State.h"
#include "System.h"
#include "platform/Backend.h"
#include "platform/Report.h"

struct NativeBox {};

namespace backend {

NativeBox* OpenBox(NativeWindow* owner, const String& text, const String& caption, bool information,
                   std::atomic<bool>& closed) {
    String clockError;
    const bool shown =
        win32::ShowBox(owner ? owner->native : nullptr, text,
                       caption.empty() ? win32::ProgramName() : caption, information, clockError);
    const String boxError = shown ? String() : win32::LastErrorText();
    if (!clockError.empty())
        Report("no clock for the timers behind a message box, so the scene stopped: " + clockError);
    if (!shown) {
        Report("cannot show a message box: " + boxError);
        return nullptr;
    }
    closed = true;
    return new NativeBox;
}

bool CloseBox(NativeBox* box) {
    delete box;
    return true;
}

} // namespace backend
