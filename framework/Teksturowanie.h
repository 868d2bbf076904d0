// The unit Teksturowanie: an image file (BMP, or JPEG chosen by the extension) turned into a
// pixel buffer ready for OpenGL texture upload.
#pragma once

#include "platform/Types.h"

// Returns width x height pixels of 4 bytes each, in memory red, green, blue, 255, the top row
// first, as one array the caller releases with delete[]; width and height are then set.
// When the file cannot be read, shows "Brak pliku tekstury " and the name, writes one line on
// standard error (WriteLine) with the full path tried and why (missing, not a regular file,
// unreadable, refused by the decoder, too large), leaves width and height alone and returns null.
unsigned int* WczytajTeksture(const String& fileName, int& width, int& height);
