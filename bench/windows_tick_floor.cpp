// The Windows build's tick floor: a bare 10 ms fixed-rate sleeper on the system's
// high-resolution waitable timer, run under Wine beside kostka's spin so that it sees the same
// machine and the same Wine server. What it shows is what Wine's timers allow at all.
// Usage: bench_windows_floor SECONDS [REPETITIONS [WARMUP_SECONDS]]
#include <windows.h>

#include <cstdlib>

#include "tick_stats.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 1;
    const double warmup = argc > 3 ? std::atof(argv[3]) : 1;
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                          TIMER_ALL_ACCESS);
    if (!timer) {
        std::fprintf(stderr, "bench_windows_floor: no high-resolution timer\n");
        return 1;
    }
    bench::RunSleeperFloor(
        "windows_floor", seconds, repetitions, warmup, [timer](std::uint64_t due) {
            for (std::uint64_t now = bench::MonotonicNs(); now < due; now = bench::MonotonicNs()) {
                LARGE_INTEGER wait; // relative, in 100 ns units, rounded up
                wait.QuadPart = -static_cast<LONGLONG>((due - now + 99) / 100);
                SetWaitableTimer(timer, &wait, 0, nullptr, nullptr, FALSE);
                WaitForSingleObject(timer, INFINITE);
            }
        });
    CloseHandle(timer);
    return 0;
}
