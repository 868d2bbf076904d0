// TLumora: the base form of an OpenGL viewer window. It owns the window's device and
// rendering contexts and gives every derived form the same viewer: a perspective camera
// looking at the origin, mouse rotation, movement and zoom, an inertial free rotation, fixed
// lighting with adjustable ambient light, optional fog, room and axes, the keys Enter, Escape
// and F1, and status captions.
//
// A derived form draws its model in RysujScene(), may add lights in UstawZrodlaSwiatla() and
// help in PokazPomoc(), and sets the properties in Inicjuj(). Forms are made by the factory,
// Application->CreateForm<TForm1>(Form1), so that the framework's set-up already sees the
// derived form's overrides.
#pragma once

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Gl.h"
#include "platform/Types.h"

class TLumora : public TForm {
  public:
    explicit TLumora(TComponent* owner);
    ~TLumora() override;

    // The framework's set-up (window, pixel format, context, projection, lights, caption),
    // then the derived form's Inicjuj(). The factory calls it once.
    void AfterConstruction() final;

    // --- Properties, set by a derived form in Inicjuj() or at any time later ---

    // Mouse control of the camera (drag, wheel) on or off.
    bool ObslugaMyszy() const { return FObslugaMyszy; }
    void SetObslugaMyszy(bool value) { FObslugaMyszy = value; }
    // Background colour; writing it redraws.
    TColor KolorTla() const { return FKolorTla; }
    void SetKolorTla(TColor value);
    // Ambient light intensity, clamped to 0..1; writing it re-lights and redraws.
    float NatezenieSwiatlaOtoczenia() const { return FNatezenieSwiatlaOtoczenia; }
    void SetNatezenieSwiatlaOtoczenia(float value);
    // The stationary room behind the model, and its colour; shown from the next frame.
    bool NieruchomyPokoj() const { return FNieruchomyPokoj; }
    void SetNieruchomyPokoj(bool value) { FNieruchomyPokoj = value; }
    TColor NieruchomyPokoj_Kolor() const { return FNieruchomyPokoj_Kolor; }
    void SetNieruchomyPokoj_Kolor(TColor value) { FNieruchomyPokoj_Kolor = value; }
    // Fog; it lives in the OpenGL context. Writing it redraws.
    bool GetMgla() const;
    void SetMgla(bool value);
    bool Mgla() const { return GetMgla(); }
    // 2-D texturing while the model is drawn; shown from the next frame.
    bool Teksturowanie() const { return FTeksturowanie; }
    void SetTeksturowanie(bool value) { FTeksturowanie = value; }
    // Free rotation after a drag, and its damping per 100 ms of timer interval.
    bool SwobodneObroty() const { return FSwobodneObroty; }
    void SetSwobodneObroty(bool value) { FSwobodneObroty = value; }
    float SwobodneObrotyWygaszanie() const { return FSwobodneObrotyWygaszanie; }
    void SetSwobodneObrotyWygaszanie(float value) { FSwobodneObrotyWygaszanie = value; }

    // --- Virtual operations, in this order ---

    // Draws one frame: background, room, camera, axes, the model, buffer swap.
    virtual void Rysuj();
    // Draws the model in model coordinates. Every form supplies it.
    virtual void RysujScene() = 0;
    // The help box (F1).
    virtual void PokazPomoc();
    // Lighting, blending and fog; runs at start, on every resize and ambient change.
    virtual void UstawOswietlenie();
    // The form's light sources, called from UstawOswietlenie(); the base adds none.
    virtual void UstawZrodlaSwiatla() {}

    // Viewport and perspective projection for the current client size.
    void UstawRzutowanie();
    // Toggles between maximised and restored.
    void PrzelaczMaksymalizacje();
    // Writes the camera's distance, angles and position in the caption.
    void PokazParametryKamery();
    // Starts a spin at the given speeds (degrees per 100 ms); a negative damping keeps the
    // current one.
    void UruchomSwobodneObroty(float szybkoscPhi, float szybkoscTheta, float wygaszanie);
    // The timer's tick: one step of free rotation.
    void KrokSwobodnychObrotow(TObject* sender);
    static int Znak(float x);

    // Requests the pixel format for `dc`; false when it cannot be chosen or set.
    static bool UstawFormatPikseli(HDC dc);

    // --- State a derived form reads and sets in code ---

    int MyszX0 = 0, MyszY0 = 0; // mouse position at the last button press
    float Phi = 0, Theta = 0;   // committed rotation about the vertical and horizontal axes
    float R = 10.0f;            // camera distance from the target
    float dPhi = 0, dTheta = 0; // rotation of a drag in progress
    float X = 0, Y = 0;         // committed translation of the model
    float dX = 0, dY = 0;       // translation of a drag in progress
    int MyszX = 0, MyszY = 0;   // previous mouse position during a rotation drag
    float SzybkoscPhi = 0, SzybkoscTheta = 0; // free-rotation speeds
    bool Zmaksymalizowane = false;            // the window is maximised
    bool PokazujInformacje = false;           // write status captions
    bool PokazujOsie = false;                 // draw the world and model axes

    TTimer* Timer() const { return FTimer; }
    HDC DC() const { return FDC; }
    HGLRC RC() const { return FRC; }

  protected:
    // The derived form's own set-up; runs once the framework's set-up is complete.
    virtual void Inicjuj() {}

    void WndProc(TMessage& message) override;
    // The base help text, and the box that shows a help text; a form's PokazPomoc() may add
    // its own lines to the first and show them with the second.
    String TekstPomocy() const;
    void PokazOknoPomocy(const String& tekst);
    // The OpenGL version string, empty while no context is current.
    String WersjaOpenGL() const;
    void RysujOsie(float dlugosc);
    void RysujPokoj(float a, float d);
    // True while this form's rendering context is current, so GL calls have an effect.
    bool KontekstAktywny() const;

    HDC FDC = nullptr;
    HGLRC FRC = nullptr;
    TColor FKolorTla = clBlack;
    bool FObslugaMyszy = true;
    bool FSwobodneObroty = true;
    TTimer* FTimer = nullptr;
    float FSwobodneObrotyWygaszanie = 0.3f;
    float FNatezenieSwiatlaOtoczenia = 0.3f;
    bool FNieruchomyPokoj = false;
    TColor FNieruchomyPokoj_Kolor = clBlue;
    bool FTeksturowanie = true;

  private:
    void ObsluzMysz(const TMessage& message);
    void ZatwierdzObrot();
    void Przybliz(std::uintptr_t wParam);
};
