// The enabled timers, in the order they were enabled; the message loop asks when the next is
// due and fires those whose time has come. Internal to the platform layer.
#pragma once

#include <cstdint>
#include <optional>

class TTimer;

struct TimerQueue {
    // Nanoseconds on a monotonic clock.
    static std::uint64_t Now();
    // When the earliest enabled timer is due; empty when none is enabled.
    static std::optional<std::uint64_t> NextDue();
    // Milliseconds until then, rounded up (waking before the deadline would only mean waiting
    // again); -1 when no timer is enabled.
    static int MillisecondsToNextDue();
    // Runs the handler of every timer due at `now`, once each.
    static void FireDue(std::uint64_t now);

    static void Add(TTimer* timer);
    static void Remove(TTimer* timer);
};
