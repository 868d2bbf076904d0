// The demo keys and light sources.
#include "FormaDemo.h"

#include <GL/gl.h>

namespace {

// The new state comes from OpenGL itself, not from a stored flag, so a current context is a
// precondition; both uses in FormKeyDown check KontekstAktywny() first.
void Przelacz(GLenum cecha) {
    if (glIsEnabled(cecha))
        glDisable(cecha);
    else
        glEnable(cecha);
}

} // namespace

TFormLayout UkladFormyDemo() {
    TFormLayout uklad;
    uklad.Name = "Form1";
    uklad.Left = 193;
    uklad.Top = 169;
    uklad.Width = 870;
    uklad.Height = 500;
    uklad.Caption = "Form1";
    uklad.Color = clBtnFace;
    // A negative height measures the characters without internal leading: 11 pixels at 96 per inch
    // is 11 x 72 / 96, about 8 points.
    uklad.Font = {"MS Sans Serif", -11, DEFAULT_CHARSET, clWindowText, 0};
    uklad.KeyPreview = true;
    uklad.OldCreateOrder = false;
    uklad.PixelsPerInch = 96;
    uklad.TextHeight = 13;
    return uklad;
}

TFormaDemo::TFormaDemo(TComponent* owner) : TLumora(owner) {
    // The default handler; the factory replaces it with the resource's OnKeyDown, if any.
    OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        // The call is virtual, so a derived form's override receives the key with no wiring of its
        // own.
        FormKeyDown(sender, key, shift);
    };
}

TLumora::TWlasciwosci TFormaDemo::WlasciwosciDemo() {
    TWlasciwosci w; // the framework's, but for these
    w.NatezenieSwiatlaOtoczenia = 0.5f;
    w.SwobodneObrotyWygaszanie = 0;
    return w;
}

// Replaces every stored property, so a form must change single ones after this call, as a value
// set earlier is lost.
void TFormaDemo::UstawWlasciwosciDemo() {
    UstawWlasciwosci(WlasciwosciDemo());
}

String TFormaDemo::TytulDemo() const {
    return "Lumora, OpenGL " + WersjaOpenGL() + ",   F1 - Pomoc";
}

void TFormaDemo::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    if (Shift.Empty()) {
        // The light constants are consecutive: '4' gives GL_LIGHT0 + 4, the spot light of
        // UstawSwiatlo4().
        if (Key >= '0' && Key <= '7' && KontekstAktywny())
            Przelacz(GL_LIGHT0 + (Key - '0'));
        // The ambient step adds the double 0.01 to the stored single-precision value.
        const double krok = 0.01;
        switch (Key) {
        case VK_OEM_PLUS:
            SetNatezenieSwiatlaOtoczenia(static_cast<float>(NatezenieSwiatlaOtoczenia() + krok));
            break;
        case VK_OEM_MINUS:
            SetNatezenieSwiatlaOtoczenia(static_cast<float>(NatezenieSwiatlaOtoczenia() - krok));
            break;
        case 'A':
            if (!KontekstAktywny())
                break;
            // Point smoothing alone decides the direction, so all three end up in the same state
            // even if they differed before.
            if (glIsEnabled(GL_POINT_SMOOTH)) {
                glDisable(GL_POINT_SMOOTH);
                glDisable(GL_LINE_SMOOTH);
                glDisable(GL_POLYGON_SMOOTH);
            } else {
                glEnable(GL_POINT_SMOOTH);
                glEnable(GL_LINE_SMOOTH);
                glEnable(GL_POLYGON_SMOOTH);
            }
            break;
        case 'B':
            if (KontekstAktywny())
                Przelacz(GL_BLEND);
            break;
        case 'M':
            SetMgla(!Mgla());
            break;
        case 'N':
            SetNieruchomyPokoj(!NieruchomyPokoj());
            break;
        case 'T':
            SetTeksturowanie(!Teksturowanie());
            break;
        default:
            break;
        }
    }
    // Runs for unknown and shifted keys too. The room and texturing writers only store their
    // value, so this call is what shows it; the ambient and fog writers have already drawn once.
    Rysuj();
}

// Both calls enable their light, so a lighting set-up, such as the one after an ambient step,
// turns lights 1 and 4 back on after '1' or '4' switched them off.
void TFormaDemo::UstawZrodlaSwiatla() {
    UstawSwiatlo1();
    UstawSwiatlo4();
}

// No position is set, so the light keeps OpenGL's default (0, 0, 1, 0), whose w of 0 makes it
// directional.
void TFormaDemo::UstawSwiatlo1() {
    const float rozproszone[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, rozproszone);
    glEnable(GL_LIGHT1);
}

void TFormaDemo::UstawSwiatlo4() {
    // With w = 1 this is a point in space, transformed by the model-view matrix current at the
    // glLightfv call. The 60 degree cutoff below is measured from the axis, so the cone is 120
    // degrees wide.
    const float pozycja[4] = {0, -10, 10, 1};
    const float rozproszone[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const float odbite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT4, GL_POSITION, pozycja);
    glLightfv(GL_LIGHT4, GL_DIFFUSE, rozproszone);
    glLightfv(GL_LIGHT4, GL_SPECULAR, odbite);
    glLightf(GL_LIGHT4, GL_SPOT_CUTOFF, 60);
    glEnable(GL_LIGHT4);
}
