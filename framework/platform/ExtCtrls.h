// The timer component: a form-owned tick source driven by the application's message loop,
// on the main thread, on a fixed-rate schedule.
#pragma once

#include "Forms.h"
#include "Types.h"

class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Milliseconds between ticks; read again on every tick. 0 stops the ticks.
    UINT Interval() const { return interval_; }
    void SetInterval(UINT interval);

    TNotifyEvent OnTimer;

  private:
    friend struct TimerQueue;
    bool enabled_ = true;
    UINT interval_ = 1000;
    std::uint64_t due_ = 0; // nanoseconds on the loop's clock
    void Reschedule();
};
