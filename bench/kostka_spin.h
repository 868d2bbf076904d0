// What the spin benchmarks share (bench_spin on Linux, bench_windows under Wine): kostka's form
// made and checked for its spin, and its help box opened from a handler of the loop.
#pragma once

#include <cstdint>
#include <cstdio>

#include "Unit1.h"
#include "platform/Application.h"
#include "tick_stats.h"

namespace bench {

// Makes kostka's form; its 10 ms spin timer, or null with a line naming `program` when there
// is no form, no context or no spin.
inline TTimer* StartSpinningKostka(const char* program) {
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return nullptr;
    }
    TTimer* timer = Form1->Timer();
    if (!Form1->RC() || !timer->Enabled() || timer->Interval() != 10) {
        std::fprintf(stderr, "%s: kostka's form has no context or is not spinning\n", program);
        return nullptr;
    }
    return timer;
}

// Opens kostka's help box from a handler of the loop, as F1's key message opens it, once armed;
// `open` says whether it is open. A box that closes before `until` ends the loop, with a line.
class HelpBoxOpener {
  public:
    HelpBoxOpener(const char* program, bool& open, const std::uint64_t& until) : timer_(Form1) {
        timer_.SetEnabled(false);
        timer_.SetInterval(1);
        timer_.OnTimer = [this, program, &open, &until](TObject*) {
            timer_.SetEnabled(false);
            open = true;
            Form1->PokazPomoc();
            open = false;
            if (MonotonicNs() < until) {
                std::fprintf(stderr, "%s: the help box closed before the run was over\n", program);
                Application->Terminate();
            }
        };
    }
    void Arm(bool on) { timer_.SetEnabled(on); }

  private:
    TTimer timer_;
};

} // namespace bench
