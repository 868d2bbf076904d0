// The frame benchmarks' shared part. The reference and empty frames talk to SDL and GL
// directly: they are the floor the framework is measured against.
#include "frame_common.h"

#include <SDL.h>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
#include "platform/Gl.h"

namespace bench {

bool OpenDisplay() {
    // The final 0 keeps a driver already set in the environment. This must come before Initialize,
    // as SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        Application->Initialize();
    } catch (const Exception& e) {
        std::fprintf(stderr, "bench: %s\n", e.what());
        return false;
    }
    return true;
}

bool FormReady(const TLumora* form) {
    // RC() is tested by itself because a form without a context would otherwise match a thread
    // that has none current.
    if (!form || !form->RC() || CurrentRenderingContext() != form->RC()) {
        std::fprintf(stderr, "bench: the form has no current OpenGL context\n");
        return false;
    }
    if (form->ClientWidth() != kClientWidth || form->ClientHeight() != kClientHeight) {
        std::fprintf(stderr, "bench: client %d x %d, expected %d x %d\n", form->ClientWidth(),
                     form->ClientHeight(), kClientWidth, kClientHeight);
        return false;
    }
    return true;
}

void SwapCurrentWindow() {
    // The window is looked up on the first call only, so its context must be current by then; all
    // later swaps go to that same window.
    static SDL_Window* const window = SDL_GL_GetCurrentWindow();
    SDL_GL_SwapWindow(window);
}

void EmptyFrame() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    SwapCurrentWindow();
}

std::vector<unsigned char> ReadFrame() {
    glFinish();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kClientWidth) * kClientHeight * 4);
    // The frame has already been swapped, so it is read from the front buffer. The rows come
    // bottom first, which does not matter when two such reads are compared.
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kClientWidth, kClientHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int RunFrames(int argc, char** argv, const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) {
        benchmark::RegisterBenchmark(frame.name.c_str(),
                                     [draw = frame.draw](benchmark::State& state) {
                                         for (auto _ : state) {
                                             draw();
                                             glFinish();
                                         }
                                     })
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMicrosecond);
    }
    // Initialize removes the options it knows from argv, so whatever is left is a mistyped one and
    // ends the run with 2 before anything is timed.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
