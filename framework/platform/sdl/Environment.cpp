// The process's environment and the files it reads, through the C library.
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "platform/Backend.h"

// The path's bytes are taken as they are, UTF-8 included.
std::FILE* backend::OpenForReading(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}

void backend::SetEnvironmentDefault(const char* name, const char* value) {
    setenv(name, value, 0); // 0: a value the user set stays
}
