// The running process on Linux: the line the help box gives it, its name, and whether it is the
// process that loaded the program (SDL shows its X11 boxes from a fork).
#include <errno.h>
#include <unistd.h>

#include "platform/Backend.h"
#include "platform/sdl/Desktop.h"

namespace {

const pid_t kProcess = getpid();

} // namespace

String backend::Description() {
    return "Lumora dla Linuksa: okna OpenGL na SDL2";
}

bool backend::MayTearDown() {
    return getpid() == kProcess;
}

String desktop::ProgramName() {
    return program_invocation_short_name;
}
