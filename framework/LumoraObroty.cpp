// Free rotation: the model keeps turning after a drag at the speed of its last step, slowed
// by a fixed damping per tick until it stops.
#include "Lumora.h"

#include "Kamera.h"
#include "platform/Text.h"

int TLumora::Znak(float x) {
    return ::Znak(x);
}

void TLumora::KrokSwobodnychObrotow(TObject*) {
    const UINT I = FTimer->Interval();
    // Kept within one turn on every tick: single precision far from zero would make the
    // steps of a long spin uneven and finally too small to move.
    Phi = ObrocKat(Phi, KrokObrotu(SzybkoscPhi, I));
    Theta = ObrocKat(Theta, KrokObrotu(SzybkoscTheta, I));
    Rysuj();

    const float W = FWlasciwosci.SwobodneObrotyWygaszanie;
    if (!(W > 0))
        return;
    SzybkoscPhi = WygaszonaSzybkosc(SzybkoscPhi, W, I);
    SzybkoscTheta = WygaszonaSzybkosc(SzybkoscTheta, W, I);
    if (ObrotyUstaly(SzybkoscPhi, SzybkoscTheta))
        ZatrzymajSwobodneObroty();
    if (PokazujInformacje)
        SetCaption("Szybkosc obrotow: Phi=" + FloatToStr(SzybkoscPhi) +
                   ", Theta=" + FloatToStr(SzybkoscTheta));
}

void TLumora::UruchomSwobodneObroty(float szybkoscPhi, float szybkoscTheta, float wygaszanie) {
    SzybkoscPhi = szybkoscPhi;
    SzybkoscTheta = szybkoscTheta;
    if (wygaszanie >= 0) // a negative damping or not-a-number keeps the current one
        FWlasciwosci.SwobodneObrotyWygaszanie = wygaszanie;
    FTimer->SetEnabled(true);
}

void TLumora::ZatrzymajSwobodneObroty() {
    SzybkoscPhi = SzybkoscTheta = 0;
    FTimer->SetEnabled(false);
}
