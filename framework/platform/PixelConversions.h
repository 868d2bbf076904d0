// The JPEG pixel arithmetic every backend's readers share, so that a file gives the same
// colours on every platform. Internal to the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

// CMYK pixels (4 bytes each) to red, green, blue, 255; `out` may be `in`. Adobe's applications
// write CMYK (and YCCK) with every value inverted, 0 meaning full ink, and mark such files with
// their APP14 marker; files without it hold plain ink values.
void CmykToRgba(const unsigned char* in, unsigned char* out, std::size_t width, bool inverted);
