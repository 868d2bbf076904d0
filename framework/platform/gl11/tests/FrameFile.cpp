// PPM: a header of text, then the rows of RGB bytes from the top.
#include "FrameFile.h"

#include <cstdio>
#include <memory>

// Checks that the buffer is exactly width * height * 3 bytes, then writes a text header and the
// rows in reverse order, carrying the first failure through to the final message.
void WriteFrame(const std::string& file, int width, int height,
                const std::vector<unsigned char>& rgb) {
    const auto row = static_cast<size_t>(width) * 3;
    if (width <= 0 || height <= 0 || rgb.size() != row * static_cast<size_t>(height)) {
        std::fprintf(stderr, "not written %s: %zu bytes are no %d x %d frame\n", file.c_str(),
                     rgb.size(), width, height);
        return;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"),
                                                        std::fclose);
    bool ok = out != nullptr && std::fprintf(out.get(), "P6\n%d %d\n255\n", width, height) > 0;
    // Starts at the buffer's last row, the top of the picture.
    for (int y = height - 1; ok && y >= 0; --y)
        ok = std::fwrite(rgb.data() + static_cast<size_t>(y) * row, 1, row, out.get()) == row;
    // Closed by hand because buffered data may fail to reach the disk only here; release()
    // prevents a second close.
    ok = ok && std::fclose(out.release()) == 0;
    if (ok)
        std::fprintf(stderr, "frame written to %s\n", file.c_str());
    else
        std::fprintf(stderr, "could not write %s\n", file.c_str());
}
