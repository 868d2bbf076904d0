// What a JPEG file's headers claim, checked before any decoder is trusted with it. Internal to
// the platform layer.
#pragma once

#include <cstdio>

#include "Types.h"

struct JpegFrame {
    int width = 0, height = 0;
};

// Reads the file's markers from its start up to its first scan and throws EInvalidGraphic when
// they describe something a decoder must not be given: no JPEG at all, no frame, a frame larger
// than MaxGraphicPixels (TooLarge), or an image larger than a file of `fileSize` bytes can hold
// (Huffman-coded data takes at least a bit for each block; arithmetic coding has no such floor,
// so a large image needs a bit for every 4 blocks), or a progressive file that does not begin
// with its DC scan. Garbage between markers is passed over, as decoders do; what the file holds
// past its first scan's header is the decoder's to judge.
JpegFrame CheckJpegHeader(const String& fileName, std::FILE* file, long long fileSize);
