// libFuzzer target for the texture loader. The input's first byte chooses the file name's
// extension (even ones go to the bitmap reader, odd ones to the JPEG decoder), the rest is
// the file. The loader takes a file name, so each input is written to one file of this
// process's own folder, reused from input to input.
//
// Besides the sanitizers, every result is checked against what the loader promises: a
// buffer of width x height opaque pixels and no message, or null, the sizes untouched and
// exactly one message and one line for the terminal, which is kept off standard error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "Teksturowanie.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"

namespace {

// Indexed by the first byte modulo 8: the parity picks the reader, the rest the spelling.
// The folder's name has a dot of its own, so the name without an extension tells whether
// the loader looks for the extension past the last slash only.
const char* const kExtensions[8] = {".bmp", ".jpg", ".BMP", ".JPG", ".dat", ".jpeg", "", ".Jpe"};

std::string g_folder;
int g_messages = 0;
int g_lines = 0;

[[noreturn]] void Broken(const char* what, const std::string& path) {
    std::fprintf(stderr, "fuzz_tekstura: %s (%s)\n", what, path.c_str());
    std::abort();
}

std::string PathFor(int selector) {
    return g_folder + "/t" + kExtensions[selector];
}

void RemoveFolder() {
    for (int i = 0; i < 8; ++i)
        unlink(PathFor(i).c_str());
    rmdir(g_folder.c_str());
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        Broken("cannot create the input file", path);
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0)
            Broken("cannot write the input file", path);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    close(fd);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_tekstura.XXXXXX";
    if (!mkdtemp(&pattern[0]))
        Broken("cannot create a folder for the input files", pattern);
    g_folder = pattern;
    std::atexit(RemoveFolder);
    SetDialogSink([](const DialogRequest&) { ++g_messages; });
    SetLineSink([](const String&) { ++g_lines; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string path = PathFor(data[0] % 8);
    WriteFile(path, data + 1, size - 1);

    int width = -1, height = -1;
    g_messages = g_lines = 0;
    unsigned int* pixels = WczytajTeksture(path, width, height);
    if (!pixels) {
        if (width != -1 || height != -1)
            Broken("refused, but the sizes were changed", path);
        if (g_messages != 1 || g_lines != 1)
            Broken("refused without exactly one message and one line", path);
        return 0;
    }
    if (g_messages != 0 || g_lines != 0)
        Broken("loaded, but a message was shown", path);
    if (width < 1 || height < 1 || static_cast<long long>(width) * height > MaxGraphicPixels)
        Broken("loaded with an impossible size", path);
    // Every pixel is read, so a buffer shorter than its sizes shows as an overflow.
    const std::size_t count = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < count; ++i)
        if ((pixels[i] >> 24) != 0xFF) // the alpha byte, last in memory
            Broken("a pixel is not opaque", path);
    delete[] pixels;
    return 0;
}
