// The mouse camera: left drag turns the model, right drag moves it, the wheel zooms. A drag
// changes only the values in progress, which the frame adds to the committed ones; the
// release commits them.
#include "Lumora.h"

#include <cmath>

#include "Kamera.h"
#include "platform/Text.h"

void TLumora::ObsluzMysz(const TMessage& message) {
    // Both halves are signed: a pointer left of or above the client area (the form holds the
    // capture during a drag) is at a negative position.
    const int x = PointParamX(message.LParam);
    const int y = PointParamY(message.LParam);
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        MyszX0 = MyszX = x;
        MyszY0 = MyszY = y;
        ZatrzymajSwobodneObroty();
        // Without the capture a release outside the window would be lost and the drag's
        // uncommitted values would stay on screen.
        SetCapture(Handle());
        break;
    case WM_MOUSEMOVE: {
        const int dx = x - MyszX0, dy = y - MyszY0;
        if (message.WParam == MK_LBUTTON) {
            dPhi = KatPrzeciagniecia(dx);
            dTheta = KatPrzeciagniecia(dy);
            SzybkoscPhi = static_cast<float>(x - MyszX);
            SzybkoscTheta = static_cast<float>(y - MyszY);
            MyszX = x;
            MyszY = y;
        } else if (message.WParam == MK_RBUTTON) {
            dX = DrogaPrzeciagniecia(dx);
            dY = DrogaPrzeciagniecia(-dy);
        } else {
            break; // no button, both, the middle one, or with Shift or Ctrl: nothing
        }
        if (PokazujInformacje)
            PokazParametryKamery();
        Rysuj();
        break;
    }
    case WM_LBUTTONUP:
        ReleaseCapture();
        ZatwierdzObrot();
        break;
    case WM_RBUTTONUP:
        ReleaseCapture();
        X += dX;
        Y += dY;
        dX = dY = 0;
        break;
    case WM_MOUSEWHEEL:
        Przybliz(message.WParam);
        break;
    default:
        break;
    }
}

void TLumora::ZatwierdzObrot() {
    Phi += dPhi;
    Theta += dTheta;
    dPhi = dTheta = 0;
    Phi = ZawinKat(Phi);
    Theta = ZawinKat(Theta);
    if (FWlasciwosci.SwobodneObroty && (SzybkoscPhi != 0 || SzybkoscTheta != 0))
        FTimer->SetEnabled(true);
}

void TLumora::Przybliz(std::uintptr_t wParam) {
    const int delta = WheelParamDelta(wParam);
    if (delta == 0)
        return;
    R = OdlegloscPoKrokuKolka(R, delta);
    if (PokazujInformacje)
        PokazParametryKamery();
    Rysuj();
}

void TLumora::PokazParametryKamery() {
    const float p = ZawinKat(ZawinKat(Phi + dPhi));
    const float t = Theta + dTheta; // not wrapped: a drag past a turn shows as such
    const float pZaokr = std::floor(p + 0.5f);
    const float tZaokr = std::floor(t + 0.5f);
    SetCaption("Kamera: R=" + FloatToStr(R) + ", Phi=" + FloatToStr(pZaokr) + ", Theta=" +
               FloatToStr(tZaokr) + ", X=" + FloatToStr(X + dX) + ", Y=" + FloatToStr(Y + dY));
}
