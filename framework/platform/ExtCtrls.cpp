// The timer component and its queue. Ticks follow a fixed-rate schedule: each is due one
// interval after the previous one was due, so the handler's own time does not make the timer
// drift; after a gap longer than an interval (a modal box, a slow frame) the schedule starts
// again from now instead of firing a burst of ticks to catch up.
#include "ExtCtrls.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "Guard.h"
#include "PlatformState.h"
#include "TimerQueue.h"

namespace {
std::vector<TTimer*>& Queue() {
    return Platform().timers;
}

bool Queued(const TTimer* timer) {
    const auto& queue = Queue();
    return std::find(queue.begin(), queue.end(), timer) != queue.end();
}

constexpr std::uint64_t kMillisecond = 1000000;
} // namespace

std::uint64_t TimerQueue::Now() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

std::optional<std::uint64_t> TimerQueue::NextDue() {
    std::optional<std::uint64_t> next;
    for (const TTimer* t : Queue())
        if (!next || t->due_ < *next)
            next = t->due_;
    return next;
}

int TimerQueue::MillisecondsToNextDue() {
    const auto due = NextDue();
    if (!due)
        return -1;
    const std::uint64_t now = Now();
    if (*due <= now)
        return 0;
    return static_cast<int>(
        std::min<std::uint64_t>((*due - now + kMillisecond - 1) / kMillisecond, 1 << 30));
}

void TimerQueue::FireDue(std::uint64_t now) {
    // A handler may enable, disable or destroy timers, so work on a snapshot and check each
    // timer is still enabled before its turn.
    const std::vector<TTimer*> due = [&] {
        std::vector<TTimer*> list;
        for (TTimer* t : Queue())
            if (t->due_ <= now)
                list.push_back(t);
        return list;
    }();
    for (TTimer* t : due) {
        if (!Queued(t) || t->due_ > now)
            continue;
        const std::uint64_t wasDue = t->due_;
        if (t->OnTimer)
            RunGuarded([t] { t->OnTimer(t); });
        if (!Queued(t) || t->due_ != wasDue)
            continue; // stopped or restarted by its own handler
        const std::uint64_t step = t->interval_ * kMillisecond;
        t->due_ = wasDue + step > now ? wasDue + step : now + step;
    }
}

void TimerQueue::Add(TTimer* timer) {
    if (!Queued(timer))
        Queue().push_back(timer);
}

void TimerQueue::Remove(TTimer* timer) {
    auto& queue = Queue();
    queue.erase(std::remove(queue.begin(), queue.end(), timer), queue.end());
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    Reschedule();
}

TTimer::~TTimer() {
    TimerQueue::Remove(this);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Reschedule();
}

void TTimer::SetInterval(UINT interval) {
    if (interval == interval_)
        return;
    interval_ = interval;
    Reschedule();
}

void TTimer::Reschedule() {
    if (enabled_ && interval_ > 0) {
        due_ = TimerQueue::Now() + interval_ * kMillisecond;
        TimerQueue::Add(this);
    } else {
        TimerQueue::Remove(this);
    }
}
