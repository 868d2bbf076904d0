// A frame read back by a test, written as a binary PPM file that an image viewer opens.
#pragma once

#include <string>
#include <vector>

// Writes RGB rows, bottom row first (as glReadPixels gives them), top row first in the file;
// says on standard error where it wrote, or why it could not.
void WriteFrame(const std::string& file, int width, int height,
                const std::vector<unsigned char>& rgb);
