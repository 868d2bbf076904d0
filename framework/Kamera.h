// The camera's arithmetic: how a drag, a wheel notch and a tick of free rotation change the
// view. Pure functions of their arguments, used by the mouse code and the free rotation.
#pragma once

#include <cmath>
#include <cstdlib>

// One full turn, in degrees.
constexpr float kPelnyObrot = 360.0f;
// A left drag turns the model one degree every this many pixels (0.2 degrees a pixel).
constexpr double kPikseleNaStopien = 5.0;
// A right drag moves the model one unit every this many pixels.
constexpr double kPikseleNaJednostke = 75.0;
// A wheel notch makes the camera distance this part longer or shorter (10 %).
constexpr double kKrokPrzyblizenia = 0.1;
// Spin speeds are in degrees per 100 ms: a tick of I milliseconds turns by I x speed x this.
constexpr double kSkalaSzybkosci = 0.01;
// A damped spin stops once both speeds are below this, in degrees per 100 ms.
constexpr double kProgZatrzymania = 0.01;

// 0 for 0 (and not-a-number), otherwise the sign of x as 1 or -1.
inline int Znak(float x) {
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// The turn of a left drag, and the move of a right drag, for a distance in pixels.
inline float KatPrzeciagniecia(int piksele) {
    return static_cast<float>(piksele / kPikseleNaStopien);
}
inline float DrogaPrzeciagniecia(int piksele) {
    return static_cast<float>(piksele / kPikseleNaJednostke);
}

// The camera distance after one wheel notch: further out for a positive delta, closer for a
// negative one, whatever its size. A delta of 0, or a distance that would become zero or
// infinite and so could never be zoomed back, leaves `r` as it is.
inline float OdlegloscPoKrokuKolka(float r, int delta) {
    if (delta == 0)
        return r;
    const int krok = delta / std::abs(delta);
    const float nowa = static_cast<float>((1 + krok * kKrokPrzyblizenia) * r);
    return std::isnormal(nowa) ? nowa : r;
}

// One correction each way: a whole turn off at 360 or more, then one on below 0. An angle
// within a turn of [0, 360) lands in it.
inline float ZawinKat(float kat) {
    if (kat >= kPelnyObrot)
        kat -= kPelnyObrot;
    if (kat < 0)
        kat += kPelnyObrot;
    return kat;
}

// `kat` + `przyrost` degrees, brought into [0, 360) by whole turns and rounded to single
// precision once, so an angle that keeps turning never loses its precision.
inline float ObrocKat(float kat, double przyrost) {
    double wynik = std::fmod(static_cast<double>(kat) + przyrost, kPelnyObrot);
    if (wynik < 0)
        wynik += kPelnyObrot;
    const float zaokraglony = static_cast<float>(wynik);
    // Just below 0, adding a turn can round up to exactly 360.
    return zaokraglony < kPelnyObrot ? zaokraglony : 0.0f;
}

// How far one tick of `interwal` milliseconds turns at `szybkosc`.
inline double KrokObrotu(float szybkosc, unsigned interwal) {
    return interwal * static_cast<double>(szybkosc) * kSkalaSzybkosci;
}

// The speed after one tick's damping by `wygaszanie` per 100 ms: it slows towards 0 and
// never changes sign.
inline float WygaszonaSzybkosc(float szybkosc, float wygaszanie, unsigned interwal) {
    float k = static_cast<float>(Znak(szybkosc) * static_cast<double>(wygaszanie) * interwal *
                                 kSkalaSzybkosci);
    if (std::fabs(szybkosc) < std::fabs(k))
        k = szybkosc;
    return szybkosc - k;
}

// Whether a damped spin at these speeds has come to rest.
inline bool ObrotyUstaly(float szybkoscPhi, float szybkoscTheta) {
    return std::fabs(szybkoscPhi) < kProgZatrzymania && std::fabs(szybkoscTheta) < kProgZatrzymania;
}
