// An image file opened for a reader: checked to be a regular file, opened through the backend
// by its UTF-8 path, and measured. Internal to the platform layer.
#pragma once

#include <cstdio>
#include <memory>

#include "Graphics.h"

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct ImageFile {
    std::unique_ptr<std::FILE, FileCloser> file;
    long long size = 0;
};

// Throws EInvalidGraphic (Missing, NotAFile or Unreadable) when the file cannot be had.
ImageFile OpenImageFile(const String& fileName);

// Throws EInvalidGraphic("<fileName>: <why>") with the fault.
[[noreturn]] void RefuseImage(const String& fileName, const char* why,
                              TGraphicFault fault = TGraphicFault::Refused);
