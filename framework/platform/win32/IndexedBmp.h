// Indexed BMP files (1, 4 and 8 bits a pixel, plain or RLE) read by the Win32 backend itself:
// the system's decoder turns RLE into colours, so neither an index outside the palette could
// be refused nor the Linux reader's bytes be matched. Internal to the backend.
#pragma once

#include <cstdio>

#include "platform/BmpHeader.h"

// Reads the file's palette and pixels as its checked headers describe them into `bitmap`;
// pixels an RLE file leaves out have the palette's first colour. Throws EInvalidGraphic for
// data that cannot be read, or an index outside the palette.
void ReadIndexedBmp(const String& fileName, std::FILE* file, long long fileSize,
                    const BmpLayout& layout, TBitmap& bitmap);
