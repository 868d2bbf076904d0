// Lines for the program's developer on standard error: what the platform could not do and
// why. Internal to the platform layer.
#pragma once

#include "Types.h"

// Writes "lumora: <what>" as one line.
void Report(const String& what);
