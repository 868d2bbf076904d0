// The running process on Linux: the line the help box gives it, its file, from the kernel's link to
// it (SDL says only its folder, and the name given on the command line may be relative or a link),
// its name, and whether it is the process that loaded the program (SDL shows its X11 boxes from a
// fork).
#include <errno.h>
#include <unistd.h>

#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/Desktop.h"

namespace {

const pid_t kProcess = getpid();

} // namespace

String backend::Description() {
    return "Lumora dla Linuksa: okna OpenGL na SDL2";
}

String backend::ExecutablePath() {
    // The link's length is not known beforehand; a path cannot exceed the kernel's limit.
    for (std::size_t size = 256; size <= 65536; size *= 2) {
        std::vector<char> path(size);
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return String();
        if (static_cast<std::size_t>(length) < path.size())
            return String(path.data(), static_cast<std::size_t>(length));
    }
    return String();
}

bool backend::MayTearDown() {
    return getpid() == kProcess;
}

String desktop::ProgramName() {
    return program_invocation_short_name;
}
