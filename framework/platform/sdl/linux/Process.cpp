// The running process: its file, from the kernel's link to it (SDL says only its folder, and
// the name given on the command line may be relative or a link), its environment and the
// files it reads.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/Backend.h"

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

// Linux takes a path's bytes as they are, UTF-8 included.
std::FILE* backend::OpenForReading(const String& path) {
    return std::fopen(path.c_str(), "rb");
}

void backend::SetEnvironmentDefault(const char* name, const char* value) {
    setenv(name, value, 0); // 0: a value the user set stays
}
