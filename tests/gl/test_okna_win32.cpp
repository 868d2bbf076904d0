// The Windows backend with the system's own boxes: behind a real message box the timers keep
// their own schedule.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "GlTest.h"
#include "NatywneOkna.h"
#include "TestForms.h"
#include "platform/ExtCtrls.h"

namespace {

using namespace std::chrono_literals;

class OknaWin32Test : public GlTest {};

} // namespace

TEST_F(OknaWin32Test, BehindARealBoxTheTimersKeepTheirOwnSchedule) {
    auto* f = Utworz<TFormaZapisujaca>();
    SetDialogSink({}); // the system's box, not the recorder
    // A 1 ms timer beside a 30 ms one. A box clock of a fixed 10 ms tick fires the fast one at
    // most once a tick: three times for each of the slow one's ticks.
    int szybkie = 0, wolne = 0;
    const unsigned long watek = BiezacyWatek();
    TTimer szybki(f), wolny(f);
    szybki.SetInterval(1);
    wolny.SetInterval(30);
    szybki.OnTimer = [&](TObject*) { ++szybkie; };
    wolny.OnTimer = [&](TObject*) {
        if (++wolne == 10)
            ZamknijOknaKomunikatow(watek);
    };
    // Should the timers stop behind the box, it is closed after 20 s all the same.
    std::mutex m;
    std::condition_variable cv;
    bool zamkniete = false;
    std::thread straznik([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!cv.wait_for(lock, 20s, [&] { return zamkniete; }))
            ZamknijOknaKomunikatow(watek);
    });
    szybki.SetEnabled(true);
    wolny.SetEnabled(true);
    ShowMessage("pudełko");
    {
        std::lock_guard<std::mutex> lock(m);
        zamkniete = true;
    }
    cv.notify_one();
    straznik.join();
    ASSERT_GE(wolne, 10) << "the box closed before the 30 ms timer's 10th tick, so the timers "
                            "stopped behind it; the 1 ms timer ticked "
                         << szybkie << " times";
    EXPECT_GE(szybkie, 6 * wolne) << "the 1 ms timer should tick many times for each tick of "
                                     "the 30 ms one";
}
