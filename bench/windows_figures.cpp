// The Windows build's figures, which scripts/bench runs under Wine: kostka's form spinning in
// Application->Run(), every tick of its 10 ms timer timed as it enters the form's handler after
// a second's warm-up, for SECONDS and REPETITIONS times over; then FRAMES frames of its Rysuj()
// back to back on the shown window, buffer swaps included. With "box" it times the ticks while
// the help box (F1's) is open instead, and closes the box once the run is over. Run it from a
// folder that holds tekstura1..3.bmp.
// Usage: bench_windows SECONDS REPETITIONS FRAMES [box]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kostka_spin.h"
#include "NatywneOkna.h"
#include "tick_stats.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 1;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 500;
    const bool helpBox = argc > 4 && std::strcmp(argv[4], "box") == 0;
    if (!(seconds > 0) || repetitions < 1 || frames < 1 || (argc > 4 && !helpBox)) {
        std::fprintf(stderr, "usage: bench_windows SECONDS REPETITIONS FRAMES [box]\n");
        return 2;
    }
    TTimer* timer = bench::StartSpinningKostka("bench_windows");
    if (!timer)
        return 1;
    const TNotifyEvent tick = timer->OnTimer;
    constexpr double kWarmup = 1;

    std::vector<std::uint64_t> ticks;
    ticks.reserve(static_cast<std::size_t>(seconds * 100) + 16);
    std::uint64_t from = 0, until = 0;
    bool boxOpen = false;
    timer->OnTimer = [&](TObject* sender) {
        const std::uint64_t now = bench::MonotonicNs();
        if (now >= from && (boxOpen || !helpBox)) {
            ticks.push_back(now);
            if (now >= until) {
                from = UINT64_MAX; // the run is over
                if (helpBox)
                    ZamknijOknaKomunikatow(BiezacyWatek());
                Application->Terminate();
                return;
            }
        }
        tick(sender);
    };

    bench::HelpBoxOpener opener("bench_windows", boxOpen, until);

    for (int r = 0; r < repetitions; ++r) {
        ticks.clear();
        from = bench::MonotonicNs() + static_cast<std::uint64_t>(kWarmup * 1e9);
        until = from + static_cast<std::uint64_t>(seconds * 1e9);
        opener.Arm(helpBox);
        Application->Run();
        if (ticks.size() < 2 || !Form1->Visible()) {
            std::fprintf(stderr, "bench_windows: the loop ended before the run was over\n");
            return 1;
        }
        bench::PrintTicks(helpBox ? "windows_box" : "windows_spin", ticks);
        std::printf("\n");
        std::fflush(stdout);
    }
    if (helpBox)
        return 0;
    timer->SetEnabled(false);
    const std::uint64_t first = bench::MonotonicNs();
    for (int i = 0; i < frames; ++i)
        Form1->Rysuj();
    std::printf("windows_frame frame_ms=%.3f frames=%d width=%d height=%d\n",
                static_cast<double>(bench::MonotonicNs() - first) / 1e6 / frames, frames,
                Form1->ClientWidth(), Form1->ClientHeight());
    return 0;
}
