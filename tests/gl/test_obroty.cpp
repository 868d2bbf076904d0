// Free rotation: the tick's step, the damping and the stop.
#include <cmath>

#include "GlTest.h"
#include "TestForms.h"

namespace {

// Checks free rotation through the form's angles, speeds, timer and caption. No pixels are read,
// so unlike the other fixtures this one does not record whether a context was made.
class ObrotyTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        f = Utworz<TFormaZapisujaca>();
    }
    // Ticks until the timer stops, at most `limit`; returns how many ran.
    int Tykaj(int limit) {
        int n = 0;
        while (f->Timer()->Enabled() && n < limit) {
            f->KrokSwobodnychObrotow(f->Timer());
            ++n;
        }
        return n;
    }
    TFormaZapisujaca* f = nullptr;
};

struct Wygaszanie {
    const char* nazwa;
    float phi, theta, w;
    int tykniecia;        // ticks until the spin stops (or the limit when it never does)
    float phiPo, thetaPo; // speeds after the first tick
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Wygaszanie.
void PrintTo(const Wygaszanie& p, std::ostream* os) {
    *os << p.nazwa;
}

// ObrotyTest already brings in the Test base, so only the parameter interface is added;
// TestWithParam would bring a second one.
class WygaszanieTest : public ObrotyTest, public ::testing::WithParamInterface<Wygaszanie> {};

} // namespace

TEST_P(WygaszanieTest, SlowsBothSpeedsByTheSameAmount) {
    const Wygaszanie& p = GetParam();
    f->UruchomSwobodneObroty(p.phi, p.theta, p.w);
    f->KrokSwobodnychObrotow(f->Timer());
    EXPECT_NEAR(f->SzybkoscPhi, p.phiPo, 1e-5);
    EXPECT_NEAR(f->SzybkoscTheta, p.thetaPo, 1e-5);
    // The 1 is the tick run by hand above; an undamped spin therefore gives 1 + 1000 = 1001.
    EXPECT_EQ(1 + Tykaj(1000), p.tykniecia);
}

// At damping 0.3 a tick takes 0.03 off each speed's magnitude. From 10, 333 ticks leave 0.01, less
// than a step, which already counts as stopped.
INSTANTIATE_TEST_SUITE_P(
    Tabela, WygaszanieTest,
    ::testing::Values(Wygaszanie{"OneAxis", 3, 0, 0.3f, 100, 2.97f, 0},
                      Wygaszanie{"SlowAxisStopsFirst", 10, 0.02f, 0.3f, 333, 9.97f, 0},
                      Wygaszanie{"BothAxesOppositeSigns", -3, 3, 0.3f, 100, -2.97f, 2.97f},
                      Wygaszanie{"NoDampingNeverStops", 5, 1, 0, 1001, 5, 1}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(ObrotyTest, AnEndlessSpinTurnsByItsSpeedsEveryTick) {
    f->UruchomSwobodneObroty(10, 1, 0);
    for (int i = 0; i < 50; ++i)
        f->KrokSwobodnychObrotow(f->Timer());
    EXPECT_NEAR(f->Phi, 50.0f, 1e-4);
    EXPECT_NEAR(f->Theta, 5.0f, 1e-4);
    EXPECT_TRUE(f->Timer()->Enabled());
    EXPECT_EQ(f->SzybkoscPhi, 10.0f);
    // The interval is read on every tick.
    f->Timer()->SetInterval(20);
    // The step is speed times interval / 100: 10 * 20 / 100 adds 2 degrees, where 10 ms gave 1.
    f->KrokSwobodnychObrotow(f->Timer());
    EXPECT_NEAR(f->Phi, 52.0f, 1e-4);
}

TEST_F(ObrotyTest, TheSpeedCaptionIsWrittenOnlyWithDamping) {
    f->PokazujInformacje = true;
    const std::string tytul = f->Caption();
    f->UruchomSwobodneObroty(10, 1, 0);
    f->KrokSwobodnychObrotow(f->Timer());
    EXPECT_EQ(f->Caption(), tytul);
    // The tick that stops the spin still writes it, with both speeds 0.
    f->UruchomSwobodneObroty(0.02f, 0, 0.3f);
    // 0.02 is below the 0.03 step, so this single tick ends the spin.
    f->KrokSwobodnychObrotow(f->Timer());
    EXPECT_EQ(f->Caption(), "Szybkosc obrotow: Phi=0, Theta=0");
    EXPECT_FALSE(f->Timer()->Enabled());
}

TEST_F(ObrotyTest, ANegativeOrNanDampingKeepsTheCurrentOne) {
    f->UruchomSwobodneObroty(1, 1, 0.5f);
    f->UruchomSwobodneObroty(1, 1, -1);
    EXPECT_EQ(f->SwobodneObrotyWygaszanie(), 0.5f);
    f->UruchomSwobodneObroty(1, 1, std::nanf(""));
    EXPECT_EQ(f->SwobodneObrotyWygaszanie(), 0.5f);
    EXPECT_EQ(TLumora::Znak(-2.5f), -1);
    EXPECT_EQ(TLumora::Znak(0.0f), 0);
    EXPECT_EQ(TLumora::Znak(std::nanf("")), 0);
}

TEST_F(ObrotyTest, AngleStaysWithinOneTurnOnEveryTick) {
    f->Phi = 359.5f;
    f->Theta = 0.05f;
    f->UruchomSwobodneObroty(10, -1, 0);
    // Phi passes 360.5 and wraps to 0.5; Theta passes -0.05 and wraps to 359.95.
    f->KrokSwobodnychObrotow(f->Timer());
    EXPECT_NEAR(f->Phi, 0.5f, 1e-4);
    EXPECT_NEAR(f->Theta, 359.95f, 1e-4);
}
