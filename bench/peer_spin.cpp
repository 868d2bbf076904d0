// The peer of the spin benchmark: kostka's scene spinning on a 10 ms fixed-rate tick in a plain
// SDL and OpenGL program of the demos' size, with nothing of ours and the GL driver's own
// defaults (no LP_NUM_THREADS of the framework's). It runs for a warm-up and then the measured
// seconds and prints its ticks and its CPU time a tick, as bench_spin does.
// Usage: bench_peer_spin SECONDS [WARMUP_SECONDS]
#include <SDL.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "floor_scene.h"
#include "floor_window.h"
#include "tick_stats.h"

namespace {

std::uint64_t ProcessCpuNs() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<std::uint64_t>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000u +
            static_cast<std::uint64_t>(u.ru_utime.tv_usec + u.ru_stime.tv_usec)) *
           1000u;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const double warmup = argc > 2 ? std::atof(argv[2]) : 1;
    FloorWindow floor;
    if (!OpenFloorWindow("peer_spin", floor))
        return 1;
    GLuint textures[3];
    glGenTextures(3, textures);
    if (!LoadFloorTextures(textures))
        return 1;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(floor.window, &w, &h);
    FloorView view;
    SetUpFloorProjection(w, h, view.ambient);

    constexpr std::uint64_t kTick = 10000000;
    const std::uint64_t start = bench::MonotonicNs();
    const std::uint64_t from = start + static_cast<std::uint64_t>(warmup * 1e9);
    const std::uint64_t until = from + static_cast<std::uint64_t>(seconds * 1e9);
    std::vector<std::uint64_t> ticks;
    std::uint64_t due = start + kTick, cpuFirst = 0, cpuLast = 0;
    for (;;) {
        const std::uint64_t now = bench::MonotonicNs();
        if (now < due) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, static_cast<int>((due - now + 999999) / 1000000)) == 1 &&
                e.type == SDL_QUIT)
                break;
            continue;
        }
        // A fixed-rate schedule, as the framework's timers keep: late ticks are not piled up.
        due += kTick;
        if (due <= now)
            due = now + kTick;
        if (now >= from) {
            if (ticks.empty())
                cpuFirst = ProcessCpuNs();
            ticks.push_back(now);
            if (now >= until) {
                cpuLast = ProcessCpuNs();
                break;
            }
        }
        view.phi += 1.0f;
        view.theta += 0.1f;
        DrawFloorFrame(view, textures);
        SDL_GL_SwapWindow(floor.window);
    }
    if (ticks.size() < 2)
        return 1;
    bench::PrintTicks("peer", ticks);
    std::printf(" cpu_us_per_tick=%.1f\n", static_cast<double>(cpuLast - cpuFirst) / 1e3 /
                                               static_cast<double>(ticks.size() - 1));
    glDeleteTextures(3, textures);
    SDL_GL_DeleteContext(floor.context);
    SDL_DestroyWindow(floor.window);
    SDL_Quit();
    return 0;
}
