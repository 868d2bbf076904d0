// The mouse camera: drags, the wheel and the camera caption.
#include <cmath>

#include "GlTest.h"
#include "TestForms.h"

namespace {

class MyszTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        f = Utworz<TFormaZapisujaca>();
        gotowa = MaKontekst(f);
    }
    void Kolko(int notches) {
        for (int i = 0; i < std::abs(notches); ++i)
            f->Perform(WM_MOUSEWHEEL, MakeWheelParam(notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA, 0),
                       0);
    }
    // The topmost row the red marker covers, or -1.
    int GornyWierszZnacznika() {
        for (int y = 0; y < f->ClientHeight(); ++y)
            if (Odczytaj(f->ClientWidth() / 2 + 5, y).r > 200)
                return y;
        return -1;
    }
    TFormaZapisujaca* f = nullptr;
    bool gotowa = false;
};

} // namespace

TEST_F(MyszTest, LeftDragTurnsTheModelAndTheReleaseCommitsIt) {
    Przeciagnij(f, true, 100, 100, {{90, 100}, {70, 100}}, false);
    EXPECT_FLOAT_EQ(f->dPhi, -6.0f);
    EXPECT_FLOAT_EQ(f->SzybkoscPhi, -20.0f); // the last step
    f->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(50, 100));
    EXPECT_FLOAT_EQ(f->dPhi, -10.0f);
    f->Perform(WM_LBUTTONUP, 0, MakePointParam(50, 100));
    EXPECT_FLOAT_EQ(f->Phi, 350.0f);
    EXPECT_EQ(f->dPhi, 0.0f);
    // Released while moving, with free rotation on: the spin starts.
    EXPECT_TRUE(f->Timer()->Enabled());
}

TEST_F(MyszTest, RightDragMovesTheModelUpOnScreen) {
    ASSERT_TRUE(gotowa);
    f->Rysuj();
    const int przed = GornyWierszZnacznika();
    Przeciagnij(f, false, 100, 100, {{100, 60}, {100, 25}});
    EXPECT_FLOAT_EQ(f->Y, 1.0f);
    EXPECT_EQ(f->X, 0.0f);
    EXPECT_EQ(f->dY, 0.0f);
    EXPECT_FALSE(f->Timer()->Enabled()); // a right release never starts a spin
    f->Rysuj();
    const int po = GornyWierszZnacznika();
    ASSERT_GE(przed, 0);
    EXPECT_LT(po, przed - 10);
}

TEST_F(MyszTest, OnlyAPlainLeftOrRightButtonDrags) {
    for (std::uintptr_t stan :
         {MK_LBUTTON | MK_SHIFT, MK_LBUTTON | MK_CONTROL, MK_LBUTTON | MK_RBUTTON, MK_MBUTTON,
          MK_RBUTTON | MK_SHIFT, std::uintptr_t{0}}) {
        f->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(100, 100));
        const int klatki = f->klatki;
        f->Perform(WM_MOUSEMOVE, stan, MakePointParam(150, 130));
        EXPECT_EQ(f->dPhi, 0.0f) << stan;
        EXPECT_EQ(f->dX, 0.0f) << stan;
        EXPECT_EQ(f->klatki, klatki) << stan;
        f->Perform(WM_LBUTTONUP, 0, MakePointParam(150, 130));
    }
    EXPECT_EQ(f->Phi, 0.0f);
}

TEST_F(MyszTest, PositionsLeftOfTheWindowAreNegative) {
    // During a drag the capture brings positions outside the window; the halves are signed.
    const std::pair<int, int> przypadki[] = {{-1, -1}, {-2, -2}, {-300, -300}, {2000, 2000}};
    for (auto [x, oczekiwane] : przypadki) {
        f->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(0, 0));
        f->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(x, 0));
        EXPECT_EQ(f->MyszX, oczekiwane);
        EXPECT_FLOAT_EQ(f->dPhi, oczekiwane / 5.0f);
        f->Perform(WM_LBUTTONUP, 0, MakePointParam(x, 0));
    }
}

TEST_F(MyszTest, TheWheelZoomsByATenthANotch) {
    Kolko(3);
    EXPECT_NEAR(f->R, 13.31f, 1e-4);
    Kolko(-1);
    EXPECT_NEAR(f->R, 11.979f, 1e-3);
    const float R = f->R;
    f->Perform(WM_MOUSEWHEEL, MakeWheelParam(0, 0), 0);
    EXPECT_EQ(f->R, R);
    f->Perform(WM_MOUSEWHEEL, MakeWheelParam(5 * WHEEL_DELTA, 0), 0); // any size: one step
    EXPECT_FLOAT_EQ(f->R, R * 1.1f);
}

TEST_F(MyszTest, ZoomNeverReachesZeroOrInfinity) {
    Kolko(-2000); // 0.9 to the 850th power already underflows
    EXPECT_TRUE(std::isnormal(f->R));
    EXPECT_GT(f->R, 0.0f);
    Kolko(4000);
    EXPECT_TRUE(std::isnormal(f->R));
    // And it comes back from either end.
    const float daleko = f->R;
    Kolko(-1);
    EXPECT_LT(f->R, daleko);
}

TEST_F(MyszTest, TheCameraCaptionShowsTheLiveValues) {
    f->PokazujInformacje = true;
    Kolko(2);
    EXPECT_EQ(f->Caption(), "Kamera: R=12.1000003814697, Phi=0, Theta=0, X=0, Y=0");
    // Theta is shown unwrapped, Phi wrapped, both rounded to whole degrees.
    f->Theta = 350;
    f->Phi = 10;
    Przeciagnij(f, true, 0, 0, {{-51, 100}}, false);
    EXPECT_EQ(f->Caption(), "Kamera: R=12.1000003814697, Phi=360, Theta=370, X=0, Y=0");
    f->Perform(WM_LBUTTONUP, 0, MakePointParam(-51, 100));
    EXPECT_FLOAT_EQ(f->Theta, 10.0f);
}

TEST_F(MyszTest, APressStopsASpinAndAReleaseWithoutPressWrapsOnce) {
    f->UruchomSwobodneObroty(5, 5, -1);
    f->Perform(WM_RBUTTONDOWN, MK_RBUTTON, MakePointParam(10, 10));
    EXPECT_FALSE(f->Timer()->Enabled());
    EXPECT_EQ(f->SzybkoscPhi, 0.0f);
    f->Perform(WM_RBUTTONUP, 0, MakePointParam(10, 10));
    EXPECT_FALSE(f->Timer()->Enabled());

    // A left release with no press wraps the angles once each way and restarts from the
    // stored speeds, which only a press clears.
    f->Phi = 725;
    f->Theta = -10;
    f->SzybkoscTheta = 2;
    f->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_FLOAT_EQ(f->Phi, 365.0f);
    EXPECT_FLOAT_EQ(f->Theta, 350.0f);
    EXPECT_TRUE(f->Timer()->Enabled());
    f->SetSwobodneObroty(false);
    f->Timer()->SetEnabled(false);
    f->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_FALSE(f->Timer()->Enabled());
}

TEST_F(MyszTest, ADragThatEndsStillGivesNoSpin) {
    Przeciagnij(f, true, 100, 100, {{110, 100}, {110, 100}});
    EXPECT_FALSE(f->Timer()->Enabled());
    EXPECT_FLOAT_EQ(f->Phi, 2.0f);
}

TEST_F(MyszTest, WithoutMouseControlNothingMovesButTheKeysWork) {
    f->SetObslugaMyszy(false);
    Przeciagnij(f, true, 100, 100, {{150, 150}});
    Kolko(3);
    EXPECT_EQ(f->Phi, 0.0f);
    EXPECT_EQ(f->R, 10.0f);
    f->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(f->Zmaksymalizowane);
}
