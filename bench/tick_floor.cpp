// The tick floor: a bare 10 ms fixed-rate sleeper (absolute deadlines on the monotonic clock),
// run beside the spin so that it sees the same machine. What it shows is what the machine's
// timers and scheduler allow at all.
// Usage: bench_tick_floor SECONDS [REPETITIONS [WARMUP_SECONDS]]
#include <cstdlib>
#include <ctime>

#include "tick_stats.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 1;
    const double warmup = argc > 3 ? std::atof(argv[3]) : 1;
    constexpr std::uint64_t kInterval = 10000000;
    std::vector<std::uint64_t> ticks;
    ticks.reserve(static_cast<std::size_t>(seconds * 100) + 16);
    for (int r = 0; r < repetitions; ++r) {
        ticks.clear();
        const std::uint64_t start = bench::MonotonicNs();
        const auto from = start + static_cast<std::uint64_t>(warmup * 1e9);
        const auto until = from + static_cast<std::uint64_t>(seconds * 1e9);
        for (std::uint64_t due = start + kInterval;; due += kInterval) {
            timespec ts{static_cast<time_t>(due / 1000000000u),
                        static_cast<long>(due % 1000000000u)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
            }
            const std::uint64_t now = bench::MonotonicNs();
            if (now >= from)
                ticks.push_back(now);
            if (now >= until)
                break;
        }
        bench::PrintTicks("floor", ticks);
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
