// One write a line, so that lines from a forked child or another thread do not interleave.
#include "Report.h"

#include <cstdio>

void Report(const String& what) {
    const String line = "lumora: " + what + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}
