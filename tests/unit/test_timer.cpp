// The timer's schedule: fixed rate while the loop keeps up, a fresh start after a gap, and
// the interval read on every tick. The clock is passed in, so nothing here waits.
#include <gtest/gtest.h>

#include "TimerQueue.h"
#include "platform/ExtCtrls.h"

namespace {

constexpr std::uint64_t ms = 1000000;

struct Licznik {
    TTimer timer{nullptr};
    int tykniecia = 0;
    Licznik() {
        timer.SetInterval(10);
        timer.OnTimer = [this](TObject*) { ++tykniecia; };
    }
};

} // namespace

TEST(TimerTest, KeepsAFixedRateAndNeverFiresABurstAfterAGap) {
    Licznik l;
    const std::uint64_t pierwszy = *TimerQueue::NextDue();
    TimerQueue::FireDue(pierwszy - 1);
    EXPECT_EQ(l.tykniecia, 0);
    // Fired 3 ms late: the next tick is still due one interval after the first was due.
    TimerQueue::FireDue(pierwszy + 3 * ms);
    EXPECT_EQ(l.tykniecia, 1);
    EXPECT_EQ(*TimerQueue::NextDue(), pierwszy + 10 * ms);
    // After a 50 ms gap one tick fires and the schedule starts again from then.
    const std::uint64_t potem = pierwszy + 60 * ms;
    TimerQueue::FireDue(potem);
    EXPECT_EQ(l.tykniecia, 2);
    EXPECT_EQ(*TimerQueue::NextDue(), potem + 10 * ms);
}

TEST(TimerTest, ReadsTheIntervalOnEveryTickAndStopsWhenDisabled) {
    Licznik l;
    l.timer.OnTimer = [&](TObject*) {
        ++l.tykniecia;
        l.timer.SetInterval(25); // restarts the schedule from the handler's own time
    };
    const std::uint64_t pierwszy = *TimerQueue::NextDue();
    TimerQueue::FireDue(pierwszy);
    const std::uint64_t teraz = TimerQueue::Now();
    EXPECT_GT(*TimerQueue::NextDue(), teraz + 20 * ms);
    EXPECT_LE(*TimerQueue::NextDue(), teraz + 25 * ms);
    l.timer.SetEnabled(false);
    EXPECT_FALSE(TimerQueue::NextDue().has_value());
    TimerQueue::FireDue(pierwszy + 1000 * ms);
    EXPECT_EQ(l.tykniecia, 1);
}

TEST(TimerTest, AHandlerMayDestroyAnotherDueTimer) {
    auto* drugi = new Licznik;
    Licznik pierwszy;
    pierwszy.timer.OnTimer = [&](TObject*) {
        ++pierwszy.tykniecia;
        delete drugi;
        drugi = nullptr;
    };
    TimerQueue::FireDue(*TimerQueue::NextDue() + 20 * ms);
    EXPECT_EQ(pierwszy.tykniecia, 1);
    EXPECT_EQ(drugi, nullptr);
}
