// The camera's arithmetic on its own: the angle wrapping, the drag and wheel scales, the
// damping of a spin and its stop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Kamera.h"

namespace {

TEST(Kamera, WrappingCorrectsOnceEachWay) {
    const struct {
        float kat, zawiniety;
    } przypadki[] = {
        {370, 10},
        {360, 0},
        {359.5f, 359.5f},
        {0, 0},
        {-10, 350},
        // One correction only: further out stays out of the turn.
        {720, 360},
        {-370, -10},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(ZawinKat(p.kat), p.zawiniety) << p.kat;
}

TEST(Kamera, TurningKeepsWithinOneTurnAndAnExactStep) {
    EXPECT_FLOAT_EQ(ObrocKat(359.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(ObrocKat(0.05f, -0.1), 359.95f);
    EXPECT_FLOAT_EQ(ObrocKat(10, 3 * 360.0 + 5), 15);
    EXPECT_EQ(ObrocKat(-1e-9f, 0), 0.0f); // rounding up to a whole turn wraps to 0
    // 10^8 ticks of 0.1 degree, about 280 hours at 100 ticks a second.
    float kat = 0;
    double najgorszy = 0;
    for (long i = 0; i < 100000000; ++i) {
        const float nowy = ObrocKat(kat, 0.1);
        double krok = static_cast<double>(nowy) - kat;
        if (krok < 0)
            krok += 360;
        najgorszy = std::max(najgorszy, std::fabs(krok - 0.1));
        kat = nowy;
    }
    EXPECT_LT(najgorszy, 1e-4);
    EXPECT_GE(kat, 0.0f);
    EXPECT_LT(kat, 360.0f);
}

TEST(Kamera, DragsTurnAFifthOfADegreeAPixelAndMoveAUnitEvery75) {
    EXPECT_EQ(KatPrzeciagniecia(-50), -10.0f);
    EXPECT_EQ(KatPrzeciagniecia(1), 0.2f);
    EXPECT_EQ(DrogaPrzeciagniecia(75), 1.0f);
    EXPECT_EQ(DrogaPrzeciagniecia(-150), -2.0f);
    EXPECT_EQ(DrogaPrzeciagniecia(1), static_cast<float>(1 / 75.0));
}

TEST(Kamera, AWheelNotchScalesTheDistanceByATenthWhateverItsSize) {
    float r = 10;
    for (int i = 0; i < 3; ++i)
        r = OdlegloscPoKrokuKolka(r, 120);
    EXPECT_NEAR(r, 13.31f, 1e-4);
    EXPECT_NEAR(OdlegloscPoKrokuKolka(r, -1), 11.979f, 1e-3);
    EXPECT_EQ(OdlegloscPoKrokuKolka(10, 1), OdlegloscPoKrokuKolka(10, 32000));
    // Two notches out from 10 give the single-precision value nearest 12.1.
    EXPECT_EQ(OdlegloscPoKrokuKolka(OdlegloscPoKrokuKolka(10, 120), 120), 12.1f);
    // No notch, or one that would leave a distance that cannot be zoomed back: unchanged.
    EXPECT_EQ(OdlegloscPoKrokuKolka(10, 0), 10.0f);
    const float najwieksza = std::numeric_limits<float>::max();
    EXPECT_EQ(OdlegloscPoKrokuKolka(najwieksza, 120), najwieksza);
    const float najmniejsza = std::numeric_limits<float>::min();
    EXPECT_EQ(OdlegloscPoKrokuKolka(najmniejsza, -120), najmniejsza);
}

TEST(Kamera, ATickTurnsByItsIntervalTimesTheSpeedPer100Ms) {
    EXPECT_DOUBLE_EQ(KrokObrotu(10, 10), 1.0);
    EXPECT_DOUBLE_EQ(KrokObrotu(1, 10), 0.1);
    EXPECT_DOUBLE_EQ(KrokObrotu(-3, 20), -0.6);
}

TEST(Kamera, DampingSlowsTowardsZeroWithoutChangingSign) {
    const struct {
        float szybkosc, wygaszanie;
        unsigned interwal;
        float po;
    } przypadki[] = {
        {3, 0.3f, 10, 2.97f},  {-3, 0.3f, 10, -2.97f}, {3, 0.3f, 20, 2.94f}, {0.02f, 0.3f, 10, 0},
        {-0.02f, 0.3f, 10, 0}, {0, 0.3f, 10, 0},       {5, 0, 10, 5},
    };
    for (const auto& p : przypadki)
        EXPECT_NEAR(WygaszonaSzybkosc(p.szybkosc, p.wygaszanie, p.interwal), p.po, 1e-6)
            << p.szybkosc << " " << p.wygaszanie << " " << p.interwal;
    // The same amount off each axis: the slower one stops first.
    EXPECT_EQ(WygaszonaSzybkosc(0.02f, 0.3f, 10), 0.0f);
    EXPECT_NEAR(WygaszonaSzybkosc(10, 0.3f, 10), 9.97f, 1e-5);
}

TEST(Kamera, ASpinRestsOnceBothSpeedsAreBelowAHundredth) {
    EXPECT_TRUE(ObrotyUstaly(0, 0));
    EXPECT_TRUE(ObrotyUstaly(0.009f, -0.009f));
    EXPECT_FALSE(ObrotyUstaly(0.0101f, 0));
    EXPECT_FALSE(ObrotyUstaly(0, -0.5f));
}

} // namespace
