// The loop around the handlers: a modal box runs it inside its call (ticks and paints go on,
// input is held back), also while a form is still being set up; an exception a handler lets
// out is shown and the loop goes on with the next message; a host drives it by turns, without
// Run.
#include <new>
#include <stdexcept>
#include <thread>

#include "GlTest.h"
#include "TestForms.h"
#include "platform/Backend.h"
#include "platform/ExtCtrls.h"
#include "platform/PlatformState.h"

namespace {

using namespace std::chrono_literals;

// The number under which the form's window is registered.
std::uint32_t NumerOkna(const TForm* forma) {
    for (const WindowRecord& r : Platform().windows)
        if (r.form == forma)
            return r.id;
    ADD_FAILURE() << "the form has no registered window";
    return 0;
}

std::vector<String> Teksty(const std::vector<DialogRequest>& dialogi) {
    std::vector<String> teksty;
    for (const DialogRequest& d : dialogi)
        teksty.push_back(d.Text);
    return teksty;
}

class PetlaTest : public GlTest {};

// Records the mouse messages it gets, and what they say is held.
class TFormaMyszy : public TForm {
  public:
    using TForm::TForm;
    static const TFormResource<TFormaMyszy>& Resource() {
        static const TFormResource<TFormaMyszy> zasob{UkladTestowy(), nullptr, nullptr};
        return zasob;
    }
    std::vector<std::pair<std::uint32_t, std::uintptr_t>> mysz;

  protected:
    void WndProc(TMessage& m) override {
        if (m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_MOUSEWHEEL)
            mysz.emplace_back(m.Msg, m.WParam);
        TForm::WndProc(m);
    }
};

using Mysz = std::vector<std::pair<std::uint32_t, std::uintptr_t>>;

} // namespace

TEST_F(PetlaTest, ABoxTicksAndPaintsWhileItHoldsTheFormsInputBack) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_TRUE(MaKontekst(f));
    OknaOtwartePrzez(300ms);
    const float phi = f->Phi;
    const int klatki = f->klatki;
    const std::uint32_t okno = NumerOkna(f);
    int tykniecia = 0;
    TTimer timer(f);
    timer.SetInterval(10);
    timer.OnTimer = [&](TObject*) {
        if (Platform().openBoxes == 0)
            return;
        // What a person does meanwhile: F1 again, a left drag, and an uncovered window.
        if (++tykniecia == 3) {
            for (const TMessage& m :
                 {TMessage{WM_KEYDOWN, VK_F1, 0}, TMessage{WM_LBUTTONDOWN, MK_LBUTTON, 0},
                  TMessage{WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(80, 60)},
                  TMessage{WM_PAINT, 0, 0}})
                DeliverMessage(okno, m);
        }
    };
    ShowMessage("pudełko");
    EXPECT_GE(tykniecia, 10) << "the timer should go on ticking while the box is open";
    EXPECT_EQ(Teksty(dialogi), std::vector<String>{"pudełko"}) << "F1 reached the form";
    EXPECT_EQ(f->Phi, phi) << "the drag reached the form";
    EXPECT_GT(f->klatki, klatki) << "the paint did not draw";
    EXPECT_EQ(Platform().openBoxes, 0);
    // Once the box is closed, input goes through again.
    f->Perform(WM_KEYDOWN, VK_F1, 0);
    EXPECT_EQ(dialogi.size(), 2u);
}

// A box during set-up: the form gets paints and resizes before it has a context, and its
// set-up goes on afterwards.
TEST_F(PetlaTest, ABoxDuringSetUpDrawsNothingWithoutAContextAndLosesNothing) {
    OknaOtwartePrzez(100ms);
    int dostarczone = 0;
    TTimer listonosz(nullptr);
    listonosz.SetInterval(5);
    listonosz.OnTimer = [&](TObject*) {
        if (Platform().openBoxes == 0 || !Application->MainForm())
            return;
        ++dostarczone;
        DeliverMessage(kMainFormWindow, TMessage{WM_PAINT, 0, 0});
        DeliverMessage(kMainFormWindow, TMessage{WM_SIZE, 0, MakeSizeParam(50, 40)});
    };
    SetGlFaults({true, false, false});
    auto* f = Utworz<TFormaZapisujaca>();
    SetGlFaults({});
    listonosz.SetEnabled(false);
    EXPECT_GT(dostarczone, 0);
    EXPECT_EQ(dialogi.size(), 2u); // no pixel format, so no context either
    EXPECT_EQ(f->klatki, 0);
    EXPECT_EQ(f->zdarzenia.back(), "Inicjuj") << "the set-up stopped at a box";
    EXPECT_EQ(f->Caption(), "Lumora, OpenGL ");
}

TEST_F(PetlaTest, AnExceptionFromAHandlerIsShownAndTheNextMessageStillWorks) {
    auto* f = Utworz<TFormaZapisujaca>();
    ASSERT_EQ(Application->MainForm(), f);
    const std::uint32_t okno = NumerOkna(f);
    int n = 0;
    f->OnKeyDown = [&](TObject*, WORD& klawisz, TShiftState) {
        if (klawisz == 'X')
            throw Exception("zły klawisz");
        if (klawisz == 'Y')
            throw std::bad_alloc();
        if (klawisz == 'Z')
            throw 7;
        if (klawisz == 'N')
            ++n;
    };
    // The timer throws on its first tick; on its second the keys arrive, as the loop hands
    // them over.
    int tykniecia = 0;
    TTimer timer(f);
    timer.SetInterval(1);
    timer.OnTimer = [&](TObject*) {
        if (++tykniecia == 1)
            throw std::runtime_error("tyknięcie");
        timer.SetEnabled(false);
        for (WORD klawisz : {WORD('X'), WORD('Y'), WORD('Z'), WORD('N'), VK_ESCAPE})
            DeliverMessage(okno, TMessage{WM_KEYDOWN, klawisz, 0});
    };
    // Should Escape never arrive, the loop still ends.
    TTimer straznik(f);
    straznik.SetInterval(5000);
    straznik.OnTimer = [&](TObject*) {
        ADD_FAILURE() << "Escape did not end the loop";
        Application->Terminate();
    };
    Application->Run();
    EXPECT_EQ(Teksty(dialogi),
              (std::vector<String>{"tyknięcie", "zły klawisz", "std::bad_alloc", ""}));
    EXPECT_EQ(n, 1) << "the key after the exceptions was lost";
    EXPECT_FALSE(f->Visible()) << "Escape did not close the form";
}

// A button the form got the press of and that is let go while a box holds input back is
// released for the form as the box closes, before anything else, after a move that says the
// pointer stood still; what the form never got the
// press of, it never hears of: not the release, not the button held during a move.
TEST_F(PetlaTest, AButtonLetGoBehindABoxIsReleasedAsTheBoxCloses) {
    auto* f = Utworz<TFormaMyszy>();
    const std::uint32_t okno = NumerOkna(f);
    OknaOtwartePrzez(30ms);
    DeliverMessage(okno, TMessage{WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(10, 10)});
    DeliverMessage(okno, TMessage{WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(40, 10)});
    // The offscreen driver has no button held: the press was let go behind the box.
    ShowMessage("pudełko");
    // A move where the pointer was, so the drag ends still, then the release.
    EXPECT_EQ(f->mysz, (Mysz{{WM_LBUTTONDOWN, MK_LBUTTON},
                             {WM_MOUSEMOVE, MK_LBUTTON},
                             {WM_MOUSEMOVE, MK_LBUTTON},
                             {WM_LBUTTONUP, 0}}));
    f->mysz.clear();
    // A late word of the release, and a move that still says the button is held, as the
    // window system's record may, come after the form has been told.
    DeliverMessage(okno, TMessage{WM_LBUTTONUP, 0, MakePointParam(40, 10)});
    DeliverMessage(okno, TMessage{WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MakePointParam(50, 10)});
    // A right button pressed while the box held input back, and released after it.
    DeliverMessage(okno, TMessage{WM_RBUTTONUP, 0, MakePointParam(50, 10)});
    EXPECT_EQ(f->mysz, (Mysz{{WM_MOUSEMOVE, MK_SHIFT}}));
}

// A host that owns the loop (a browser calling back once a frame) drives it by turns that never
// wait: the timers fire as they fall due, and one that is not yet due does not hold a turn up.
// A turn that may wait waits for the next deadline. Once the main form is closed, a turn says
// the loop is to end.
TEST_F(PetlaTest, TurnsWithoutRunFireTheTimersAndNeverWaitWhenToldNotTo) {
    auto* f = Utworz<TFormaZapisujaca>();
    f->Show();
    int czeste = 0, rzadkie = 0;
    TTimer rzadki(f);
    rzadki.SetInterval(60000);
    rzadki.OnTimer = [&](TObject*) { ++rzadkie; };
    // With only the minute's timer enabled, a turn that waited would wait for its deadline.
    EXPECT_TRUE(Application->Turn(TTurnWait::NoWait));
    EXPECT_EQ(rzadkie, 0) << "a turn that must not wait waited for the minute's deadline";
    TTimer czesty(f);
    czesty.SetInterval(1);
    czesty.OnTimer = [&](TObject*) { ++czeste; };
    for (int klatka = 0; klatka < 5000 && czeste < 3; ++klatka) {
        ASSERT_TRUE(Application->Turn(TTurnWait::NoWait)) << "frame " << klatka;
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(czeste, 3) << "the frames' turns did not fire the 1 ms timer";
    EXPECT_FALSE(Application->Running());

    // A turn that may wait returns once the next deadline has come, if no event came first.
    czesty.SetInterval(20);
    const int przed = czeste;
    for (int tura = 0; tura < 100 && czeste == przed; ++tura)
        ASSERT_TRUE(Application->Turn());
    EXPECT_EQ(czeste, przed + 1) << "a hundred waiting turns did not reach the 20 ms deadline";

    f->Close();
    EXPECT_FALSE(Application->Turn(TTurnWait::NoWait)) << "the main form is closed";
    EXPECT_EQ(rzadkie, 0);
}
