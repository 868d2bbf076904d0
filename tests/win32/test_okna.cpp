// The Windows backend with the system's own messages and boxes: behind a real message box the
// timers keep their own schedule, and a change of the monitor's DPI resizes the window to the
// system's suggestion, the form's frame filling the new client area.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "GlTest.h"
#include "NatywneOkna.h"
#include "TestForms.h"
#include "State.h"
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

TEST_F(OknaWin32Test, AChangeOfDpiTakesTheSuggestedRectangleAndTheFrameFillsIt) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    f->SetNieruchomyPokoj(true); // the room covers the whole view
    void* okno = f->Handle()->native;
    const Prostokat przed = ProstokatOkna(okno);
    // Half as large again, and moved, as for a monitor of 144 DPI beside this one.
    const Prostokat sugerowany{przed.lewo + 40, przed.gora + 30,
                               przed.lewo + 40 + (przed.prawo - przed.lewo) * 3 / 2,
                               przed.gora + 30 + (przed.dol - przed.gora) * 3 / 2};
    const int klatki = f->klatki;
    WyslijZmianeDpi(okno, 144, sugerowany);

    const Prostokat po = ProstokatOkna(okno);
    EXPECT_EQ(po.lewo, sugerowany.lewo);
    EXPECT_EQ(po.gora, sugerowany.gora);
    EXPECT_EQ(po.prawo, sugerowany.prawo);
    EXPECT_EQ(po.dol, sugerowany.dol);
    int szerokosc = 0, wysokosc = 0;
    f->GetDrawableSize(szerokosc, wysokosc);
    EXPECT_EQ(f->ClientWidth(), szerokosc);
    EXPECT_EQ(f->ClientHeight(), wysokosc);
    EXPECT_GT(szerokosc, f->Layout().Width) << "the client area should have grown";
    EXPECT_GT(f->klatki, klatki) << "the resize should draw a frame";
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], szerokosc);
    EXPECT_EQ(viewport[3], wysokosc);
    // The room reaches every corner of the new client area: no band of the old size's frame.
    for (auto [x, y] :
         {std::pair{2, 2}, {szerokosc - 3, 2}, {2, wysokosc - 3}, {szerokosc - 3, wysokosc - 3}}) {
        const Piksel p = Odczytaj(x, y);
        EXPECT_GT(p.b, 40) << "at " << x << ", " << y;
        EXPECT_LT(p.r, p.b) << "at " << x << ", " << y;
    }
    if (HasFailure())
        ZapiszKlatke("dpi");
}
