// Free rotation: the model keeps turning after a drag at the speed of its last step, slowed
// by a fixed damping per tick until it stops.
#include "Lumora.h"

#include <cmath>

#include "Katy.h"
#include "platform/Text.h"

float ObrocKat(float kat, double przyrost) {
    double wynik = std::fmod(static_cast<double>(kat) + przyrost, 360.0);
    if (wynik < 0)
        wynik += 360.0;
    const float zaokraglony = static_cast<float>(wynik);
    // Just below 0, adding a turn can round up to exactly 360.
    return zaokraglony < 360.0f ? zaokraglony : 0.0f;
}

int TLumora::Znak(float x) {
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

void TLumora::KrokSwobodnychObrotow(TObject*) {
    const UINT I = FTimer->Interval();
    // Kept within one turn on every tick: single precision far from zero would make the
    // steps of a long spin uneven and finally too small to move.
    Phi = ObrocKat(Phi, I * static_cast<double>(SzybkoscPhi) * 0.01);
    Theta = ObrocKat(Theta, I * static_cast<double>(SzybkoscTheta) * 0.01);
    Rysuj();

    const float W = FSwobodneObrotyWygaszanie;
    if (!(W > 0))
        return;
    float kPhi = static_cast<float>(Znak(SzybkoscPhi) * static_cast<double>(W) * I * 0.01);
    float kTheta = static_cast<float>(Znak(SzybkoscTheta) * static_cast<double>(W) * I * 0.01);
    // A speed slows down to 0 and never changes sign.
    if (std::fabs(SzybkoscPhi) < std::fabs(kPhi))
        kPhi = SzybkoscPhi;
    if (std::fabs(SzybkoscTheta) < std::fabs(kTheta))
        kTheta = SzybkoscTheta;
    SzybkoscPhi -= kPhi;
    SzybkoscTheta -= kTheta;
    if (std::fabs(SzybkoscPhi) < 0.01 && std::fabs(SzybkoscTheta) < 0.01) {
        SzybkoscPhi = SzybkoscTheta = 0;
        FTimer->SetEnabled(false);
    }
    if (PokazujInformacje)
        SetCaption("Szybkosc obrotow: Phi=" + FloatToStr(SzybkoscPhi) +
                   ", Theta=" + FloatToStr(SzybkoscTheta));
}

void TLumora::UruchomSwobodneObroty(float szybkoscPhi, float szybkoscTheta, float wygaszanie) {
    SzybkoscPhi = szybkoscPhi;
    SzybkoscTheta = szybkoscTheta;
    if (wygaszanie >= 0) // a negative damping or not-a-number keeps the current one
        FSwobodneObrotyWygaszanie = wygaszanie;
    FTimer->SetEnabled(true);
}
