// The Windows build's tick rate and frame cost, which scripts/bench runs under Wine as
// information (Wine's timing is not Windows'): kostka's form spinning in Application->Run(),
// its 10 ms timer's ticks counted for SECONDS, then FRAMES frames of its Rysuj() back to back on
// the shown window, buffer swaps included. Run it from a folder that holds tekstura1..3.bmp.
// Usage: bench_windows SECONDS FRAMES
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Unit1.h"
#include "platform/Application.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 500;
    if (!(seconds > 0) || frames < 1) {
        std::fprintf(stderr, "usage: bench_windows SECONDS FRAMES\n");
        return 2;
    }
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
    } catch (const Exception& e) {
        std::fprintf(stderr, "bench_windows: %s\n", e.what());
        return 1;
    }
    TTimer* timer = Form1->Timer();
    const TNotifyEvent spin = timer->OnTimer;
    long ticks = 0;
    const Clock::time_point start = Clock::now();
    timer->OnTimer = [&](TObject* sender) {
        spin(sender);
        ++ticks;
        const double elapsed = SecondsSince(start);
        if (elapsed < seconds)
            return;
        std::printf("windows ticks_per_second=%.1f seconds=%.1f\n", ticks / elapsed, elapsed);
        timer->SetEnabled(false);
        const Clock::time_point first = Clock::now();
        for (int i = 0; i < frames; ++i)
            Form1->Rysuj();
        std::printf("windows frame_ms=%.3f frames=%d width=%d height=%d\n",
                    SecondsSince(first) * 1000 / frames, frames, Form1->ClientWidth(),
                    Form1->ClientHeight());
        Form1->Close();
    };
    Application->Run();
    return ticks > 0 ? 0 : 1;
}
