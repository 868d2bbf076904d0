// PNG files written by the system's own encoder, on a platform that has one. A backend that
// implements this header says so to the build
// (LUMORA_PLATFORM_PNG_ENCODER); the framework's PNG writer uses it where there is no libpng.
#pragma once

#include <string>

// `height` rows of `width` pixels, 3 bytes each (red, green, blue) or 4 (and alpha), packed one
// after another; the bottom row first when bottomUp, otherwise the top one. The caller keeps
// the memory.
struct PngPixels {
    const unsigned char* data = nullptr;
    int width = 0, height = 0;
    bool alpha = false;
    bool bottomUp = false;
};

enum class PngFileMode {
    Replace,   // an existing file is replaced
    CreateNew, // the file is made only when there is none of that name, in the same step
};

struct PngFileResult {
    bool written = false;
    bool existed = false; // CreateNew found a file (or a folder) of that name
    std::string reason;   // why not, in the system's words, on one line
};

// Writes the pixels as a PNG file under `path` (UTF-8). Nothing is left behind on failure: a
// file this call made, or replaced, and could not finish is removed.
PngFileResult WritePngFile(const std::string& path, const PngPixels& pixels, PngFileMode mode);
