// Preloaded (LD_PRELOAD) into an SDL program, this reports the moment its first frame is on
// screen and ends the program there, with _exit, so nothing after it is timed. That moment is
// the first buffer swap of a shown window, or the showing of a window that was drawn into while
// hidden (a frame drawn before showing is what the window shows: the offscreen driver sends no
// expose that would draw another). On the way it adds up the time spent loading BMP textures
// (from opening the file to handing the pixels to gluBuild2DMipmaps) and building mipmaps.
// The report is one line written to the file descriptor named by LUMORA_BENCH_FD:
//   first_frame_ns=N vmhwm_kb=N load_ns=N mipmap_ns=N textures=N
#include <SDL.h>

#include <GL/gl.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

std::uint64_t Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u +
           static_cast<std::uint64_t>(ts.tv_nsec);
}

template <class F> F Next(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "first_frame: no %s\n", name);
        _exit(97);
    }
    return reinterpret_cast<F>(f);
}

SDL_Window* drawnWhileHidden[16];
int drawnCount = 0;
std::uint64_t loadStart = 0, loadNs = 0, mipmapNs = 0;
int textures = 0;

long PeakResidentKb() {
    long kb = -1;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

[[noreturn]] void Report() {
    const std::uint64_t at = Now();
    char line[256];
    const int n = std::snprintf(line, sizeof line,
                                "first_frame_ns=%llu vmhwm_kb=%ld load_ns=%llu mipmap_ns=%llu "
                                "textures=%d\n",
                                static_cast<unsigned long long>(at), PeakResidentKb(),
                                static_cast<unsigned long long>(loadNs),
                                static_cast<unsigned long long>(mipmapNs), textures);
    const char* fd = std::getenv("LUMORA_BENCH_FD");
    if (fd && n > 0 && write(std::atoi(fd), line, static_cast<std::size_t>(n)) == n)
        _exit(0);
    _exit(98);
}

bool EndsWith(const char* s, const char* tail) {
    const std::size_t a = std::strlen(s), b = std::strlen(tail);
    return a >= b && strcasecmp(s + a - b, tail) == 0;
}

// A texture's loading starts as its file is opened.
void NoteOpening(const char* file) {
    if (file && EndsWith(file, ".bmp"))
        loadStart = Now();
}

} // namespace

extern "C" {

void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto real = Next<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
    real(window);
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)
        Report();
    if (drawnCount < 16)
        drawnWhileHidden[drawnCount++] = window;
}

void SDL_ShowWindow(SDL_Window* window) {
    static const auto real = Next<void (*)(SDL_Window*)>("SDL_ShowWindow");
    real(window);
    for (int i = 0; i < drawnCount; ++i)
        if (drawnWhileHidden[i] == window)
            Report();
}

// Lumora's loader opens its files with the C library, the plain SDL programs through SDL.
std::FILE* fopen(const char* file, const char* mode) {
    static const auto real = Next<std::FILE* (*)(const char*, const char*)>("fopen");
    NoteOpening(file);
    return real(file, mode);
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    static const auto real = Next<SDL_RWops* (*)(const char*, const char*)>("SDL_RWFromFile");
    NoteOpening(file);
    return real(file, mode);
}

GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height,
                        GLenum format, GLenum type, const void* data) {
    static const auto real =
        Next<GLint (*)(GLenum, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>(
            "gluBuild2DMipmaps");
    const std::uint64_t start = Now();
    if (loadStart) {
        loadNs += start - loadStart;
        loadStart = 0;
    }
    const GLint result = real(target, internalFormat, width, height, format, type, data);
    mipmapNs += Now() - start;
    ++textures;
    return result;
}

} // extern "C"
