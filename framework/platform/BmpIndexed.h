// The pixels of an indexed BMP file (1, 4 and 8 bits a pixel, plain or RLE) as its checked
// headers describe them. Decoded here rather than by a system's reader, which would turn RLE
// into colours without refusing an index outside the palette. Internal to the platform layer.
#pragma once

#include <vector>

#include "BmpHeader.h"

class TBitmap;

// Turns the file's palette entries (the layout's paletteColours of paletteEntryBytes each, as
// stored) and its pixel data (the plain rows, or the RLE codes up to the file's end) into
// `bitmap`; pixels an RLE file leaves out have the palette's first colour. Throws
// EInvalidGraphic for an index outside the palette.
void DecodeIndexedBmp(const String& fileName, const BmpLayout& layout,
                      const std::vector<unsigned char>& paletteEntries,
                      const std::vector<unsigned char>& data, TBitmap& bitmap);
