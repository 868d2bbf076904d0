// The checks of a BMP file's headers that every backend's reader makes before decoding.
// Internal to the platform layer.
#pragma once

#include <cstddef>

#include "Graphics.h"
#include "Types.h"

// The file header and the largest header the checks read: 14 + 40 bytes.
constexpr std::size_t kBmpHeadBytes = 54;

// Throws EInvalidGraphic("<fileName>: <why>") with the fault.
[[noreturn]] void RefuseImage(const String& fileName, const char* why,
                              TGraphicFault fault = TGraphicFault::Refused);

// Throws EInvalidGraphic when the headers describe something a decoder must not be trusted
// with: a bad size, more than MaxGraphicPixels, a bit count or compression outside what
// TBitmap reads, pixel data outside the file. `head` holds the file's first `length` bytes
// (at most kBmpHeadBytes are read), `fileSize` the whole file's size.
void CheckBmpHeader(const String& fileName, const unsigned char* head, std::size_t length,
                    long long fileSize);
