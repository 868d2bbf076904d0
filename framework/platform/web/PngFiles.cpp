// PngEncoder.h in the page: the browser encodes the PNG (a 2-D canvas's toDataURL), the file
// goes into the page's file system under its name, and the page offers it as a download.
#include <emscripten.h>

#include <cstring>

#include <fcntl.h>
#include <vector>

#include "platform/PngEncoder.h"

namespace {

// clang-format off
// 0 written, 1 a file of that name was there (O_EXCL among `flags`), 2 the file system
// refused it.
EM_JS(int, EncodeAndSave, (const char* path, const unsigned char* rgba, int width, int height,
                           int flags), {
    var name = UTF8ToString(path);
    var bytes = Module.lumora.encodePng(HEAPU8.subarray(rgba, rgba + width * height * 4), width,
                                        height);
    try {
        FS.writeFile(name, bytes, {flags: flags});
    } catch (e) {
        return FS.analyzePath(name).exists ? 1 : 2;
    }
    Module.lumora.download(name);
    return 0;
});
// clang-format on

} // namespace

PngFileResult WritePngFile(const std::string& path, const PngPixels& pixels, PngFileMode mode) {
    PngFileResult result;
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0) {
        result.reason = "no pixels";
        return result;
    }
    // RGBA rows, the top one first, as the canvas takes them.
    const std::size_t width = static_cast<std::size_t>(pixels.width);
    const std::size_t height = static_cast<std::size_t>(pixels.height);
    const std::size_t in = pixels.alpha ? 4 : 3;
    std::vector<unsigned char> rgba(width * height * 4);
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t row = pixels.bottomUp ? height - 1 - y : y;
        const unsigned char* from = pixels.data + row * width * in;
        unsigned char* to = rgba.data() + y * width * 4;
        for (std::size_t x = 0; x < width; ++x, from += in, to += 4) {
            std::memcpy(to, from, 3);
            to[3] = pixels.alpha ? from[3] : 255;
        }
    }
    const int saved =
        EncodeAndSave(path.c_str(), rgba.data(), pixels.width, pixels.height,
                      O_WRONLY | O_CREAT | (mode == PngFileMode::CreateNew ? O_EXCL : O_TRUNC));
    result.written = saved == 0;
    result.existed = saved == 1;
    if (saved == 2)
        result.reason = "the page's file system refused it";
    return result;
}
