// Statistics of a run of tick times, printed as key=value pairs that scripts/bench reads.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC on Linux (the clock the sleepers' absolute deadlines are on), the
// performance counter on Windows.
inline std::uint64_t MonotonicNs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Prints the rate of the ticks (intervals per second between the first and the last) and the
// spread of their intervals, in milliseconds.
inline void PrintTicks(const char* what, const std::vector<std::uint64_t>& ticks) {
    if (ticks.size() < 2) {
        std::printf("%s ticks=%zu\n", what, ticks.size());
        return;
    }
    std::vector<double> ms;
    ms.reserve(ticks.size() - 1);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        ms.push_back(static_cast<double>(ticks[i] - ticks[i - 1]) / 1e6);
    const double span = static_cast<double>(ticks.back() - ticks.front()) / 1e9;
    double mean = 0;
    for (double v : ms)
        mean += v;
    mean /= static_cast<double>(ms.size());
    double var = 0;
    for (double v : ms)
        var += (v - mean) * (v - mean);
    const double sd = std::sqrt(var / static_cast<double>(ms.size()));
    const long over = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 15.0; });
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
    };
    std::printf("%s ticks=%zu rate=%.3f min_ms=%.3f median_ms=%.3f p99_ms=%.3f max_ms=%.3f "
                "sd_ms=%.3f over15=%ld",
                what, ticks.size(), static_cast<double>(ms.size()) / span, sorted.front(), at(0.5),
                at(0.99), sorted.back(), sd, over);
}

// The tick floors' loop: REPETITIONS runs of a bare 10 ms fixed-rate sleeper, each timed after
// its warm-up and printed under `what`; `sleepUntil(due)` waits until the monotonic time `due`
// with whatever timer the system has.
template <class SleepUntil>
void RunSleeperFloor(const char* what, double seconds, int repetitions, double warmup,
                     SleepUntil sleepUntil) {
    constexpr std::uint64_t kInterval = 10000000;
    std::vector<std::uint64_t> ticks;
    ticks.reserve(static_cast<std::size_t>(seconds * 100) + 16);
    for (int r = 0; r < repetitions; ++r) {
        ticks.clear();
        const std::uint64_t start = MonotonicNs();
        const auto from = start + static_cast<std::uint64_t>(warmup * 1e9);
        const auto until = from + static_cast<std::uint64_t>(seconds * 1e9);
        for (std::uint64_t due = start + kInterval;; due += kInterval) {
            sleepUntil(due);
            const std::uint64_t now = MonotonicNs();
            if (now >= from)
                ticks.push_back(now);
            if (now >= until)
                break;
        }
        PrintTicks(what, ticks);
        std::printf("\n");
        std::fflush(stdout);
    }
}

} // namespace bench
