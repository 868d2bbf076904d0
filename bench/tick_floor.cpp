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
    bench::RunSleeperFloor("floor", seconds, repetitions, warmup, [](std::uint64_t due) {
        timespec ts{static_cast<time_t>(due / 1000000000u), static_cast<long>(due % 1000000000u)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
        }
    });
    return 0;
}
