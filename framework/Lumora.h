// TLumora: the base form of an OpenGL viewer window.
//
// It owns the window's OpenGL context and gives every form derived from it the same viewer: a
// perspective camera at distance R looking at the origin; left drag turns the model, right
// drag moves it, the wheel zooms; after a drag the model keeps turning and slows down by a
// damping; fixed lighting with an adjustable ambient light; optional fog, a stationary room
// and coordinate axes; the keys Enter (maximise / restore), Escape (close), F1 (help) and F12
// (the frame saved as a PNG file); and status texts in the caption.
//
// Your own form, in four steps (szablon/Unit1.* is a complete example to copy):
//
//   class TForm1 : public TLumora {
//     public:
//       using TLumora::TLumora;
//       static const TFormResource<TForm1>& Resource();   // the window: size, events
//       void RysujScene() override;                        // 1. draw your model
//       void UstawZrodlaSwiatla() override;                // 2. add lights (optional)
//       void PokazPomoc() override;                        // 3. extend F1 (optional)
//     protected:
//       void Inicjuj() override;                           // 4. set properties here
//   };
//
// and in main(): Application->Initialize(); Application->CreateForm(Form1);
// Application->Run(). The factory builds the form in two phases, so the framework's own set-up
// already calls your overrides; Inicjuj() runs after it, with the context current.
//
// All drawing is OpenGL 1.1 fixed function in immediate mode. A frame is drawn on demand: on
// paint, resize, every drag step and wheel notch, every demo key, when KolorTla, Mgla or
// NatezenieSwiatlaOtoczenia is written, and on every tick of a free rotation; but none while
// the window is hidden: showing it draws the first frame, with everything set until then.
#pragma once

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Gl.h"
#include "platform/Types.h"

class TLumora : public TForm {
  public:
    explicit TLumora(TComponent* owner);
    ~TLumora() override;

    // ---- What a derived form supplies -------------------------------------------------

    // Draws the model in model coordinates: the frame has already cleared the window, placed
    // the camera, moved and turned the model and enabled texturing (when Teksturowanie).
    virtual void RysujScene() = 0;
    // Adds the form's light sources; called whenever the lighting is set up (at start, on
    // every resize, Enter and ambient change). The model-view matrix then current transforms
    // light positions: the identity at start, afterwards the last frame's model transform.
    // The base adds none.
    virtual void UstawZrodlaSwiatla() {}
    // The help box of F1. The base shows the framework's name and the OpenGL and GLU
    // versions; a form may add its keys with PokazOknoPomocy(TekstPomocy() + "...").
    virtual void PokazPomoc();

    // ---- Properties: set them in Inicjuj(), or at any time later ----------------------

    // The stored properties in one value. Its member initialisers are what a new form starts
    // with, the one place the defaults are written.
    struct TWlasciwosci {
        bool ObslugaMyszy = true;
        TColor KolorTla = clBlack;
        float NatezenieSwiatlaOtoczenia = 0.3f;
        bool NieruchomyPokoj = false;
        TColor NieruchomyPokoj_Kolor = clBlue;
        bool Teksturowanie = true;
        bool SwobodneObroty = true;
        float SwobodneObrotyWygaszanie = 0.3f;
    };
    // Writes every property at once, as their writers do: the lighting is set up again and
    // the form redrawn, once.
    void UstawWlasciwosci(const TWlasciwosci& w);

    // Mouse control of the camera (drag, wheel) on or off.
    bool ObslugaMyszy() const { return FWlasciwosci.ObslugaMyszy; }
    void SetObslugaMyszy(bool value) { FWlasciwosci.ObslugaMyszy = value; }
    // Background colour, 0x00BBGGRR; writing it redraws.
    TColor KolorTla() const { return FWlasciwosci.KolorTla; }
    void SetKolorTla(TColor value);
    // Ambient light intensity 0..1 (values outside are clamped, not-a-number is 0); writing it
    // sets up the lighting again and redraws.
    float NatezenieSwiatlaOtoczenia() const { return FWlasciwosci.NatezenieSwiatlaOtoczenia; }
    void SetNatezenieSwiatlaOtoczenia(float value);
    // The stationary room behind the model, and its colour; they show from the next frame.
    // The room never moves with the camera or the model.
    bool NieruchomyPokoj() const { return FWlasciwosci.NieruchomyPokoj; }
    void SetNieruchomyPokoj(bool value) { FWlasciwosci.NieruchomyPokoj = value; }
    TColor NieruchomyPokoj_Kolor() const { return FWlasciwosci.NieruchomyPokoj_Kolor; }
    void SetNieruchomyPokoj_Kolor(TColor value) { FWlasciwosci.NieruchomyPokoj_Kolor = value; }
    // Linear white fog from the eye to distance 100. It lives in the OpenGL context, so the
    // reader tells whether GL_FOG is on, however it was switched (a new context has it off).
    // Writing it redraws.
    bool GetMgla() const;
    void SetMgla(bool value);
    bool Mgla() const { return GetMgla(); }
    // 2-D texturing while the model is drawn; shows from the next frame.
    bool Teksturowanie() const { return FWlasciwosci.Teksturowanie; }
    void SetTeksturowanie(bool value) { FWlasciwosci.Teksturowanie = value; }
    // Free rotation after a left drag released while moving, and its damping: how much each
    // speed loses per 100 ms of timer interval (0 spins for ever).
    bool SwobodneObroty() const { return FWlasciwosci.SwobodneObroty; }
    void SetSwobodneObroty(bool value) { FWlasciwosci.SwobodneObroty = value; }
    float SwobodneObrotyWygaszanie() const { return FWlasciwosci.SwobodneObrotyWygaszanie; }
    void SetSwobodneObrotyWygaszanie(float value) { FWlasciwosci.SwobodneObrotyWygaszanie = value; }

    // ---- The camera and the model's state, read and set in code -------------------------

    float R = 10.0f;          // camera distance from the target; the wheel scales it by 1.1 or 0.9
    float Phi = 0, Theta = 0; // committed turn of the model about the vertical and horizontal axes,
                              // in degrees
    float X = 0, Y = 0;       // committed move of the model
    float dPhi = 0, dTheta = 0;               // the turn of a left drag in progress
    float dX = 0, dY = 0;                     // the move of a right drag in progress
    float SzybkoscPhi = 0, SzybkoscTheta = 0; // free-rotation speeds, degrees per 100 ms
    int MyszX0 = 0, MyszY0 = 0;               // mouse position at the last button press
    int MyszX = 0, MyszY = 0;                 // previous mouse position during a left drag
    bool Zmaksymalizowane = false;            // the window is maximised
    bool PokazujInformacje = false; // write status texts (camera, speeds, ambient) in the caption
    bool PokazujOsie = false;       // draw the world axes (white) and the model's (blue)

    // ---- Things a form may call ----------------------------------------------------------

    // Starts a spin at the given speeds (degrees per 100 ms of timer interval); a negative
    // damping keeps the current one. Free rotation need not be on.
    void UruchomSwobodneObroty(float szybkoscPhi, float szybkoscTheta, float wygaszanie);
    // Stops a spin: both speeds 0 and the timer off, as a mouse button press does.
    void ZatrzymajSwobodneObroty();
    // Draws one frame: background, room, camera, world axes, the model (RysujScene), model
    // axes, buffer swap. Does nothing while the form has no current OpenGL context, nor while
    // its window is hidden (Show() draws then).
    virtual void Rysuj();
    // Sets up lighting, colour material, blending and the fog parameters, then calls
    // UstawZrodlaSwiatla(). Called by UstawRzutowanie() and the ambient writer.
    virtual void UstawOswietlenie();
    // Viewport and perspective projection for the current client size, then the lighting;
    // called at start, on every resize and after maximising or restoring.
    void UstawRzutowanie();
    // Toggles between maximised and restored (the Enter key).
    void PrzelaczMaksymalizacje();
    // Saves the frame as it goes on screen to a new PNG file in the current folder,
    // lumora-YYYYMMDD-HHMMSS.png (with -2, -3, ... when that name is taken), and writes its
    // name on standard output; a failure is one line on standard error, and also a box where
    // the program has none (a Windows program started from its icon) (the F12 key).
    void ZapiszZrzutEkranu();
    // Writes R, the angles and the position in the caption.
    void PokazParametryKamery();
    // One step of free rotation; the form's timer calls it on every tick.
    void KrokSwobodnychObrotow(TObject* sender);
    // 0 for 0, otherwise the sign of x as 1 or -1.
    static int Znak(float x);
    // Asks for the window's pixel format (kFormatOkna, FormatOkna.h); false when it cannot be
    // chosen or set.
    static bool UstawFormatPikseli(HDC dc);

    // The timer that drives free rotation (10 ms), the device and the rendering context.
    TTimer* Timer() const { return FTimer; }
    HDC DC() const { return FDC; }
    HGLRC RC() const { return FRC; }

    // The framework's set-up (timer, window, pixel format, context, projection, lights,
    // caption), then the derived form's Inicjuj(). The factory calls it once; a failing step
    // shows its message and the set-up goes on.
    void AfterConstruction() final;

  protected:
    // The derived form's own set-up, run once the framework's is complete: set the
    // properties, load textures, start a spin, write the caption.
    virtual void Inicjuj() {}

    // The base help text, and the box that shows a help text (caption "TLumora").
    String TekstPomocy() const;
    void PokazOknoPomocy(const String& tekst);
    // The OpenGL version string, empty while no context is current.
    String WersjaOpenGL() const;
    // True while this form's rendering context is current, so GL calls have an effect.
    bool KontekstAktywny() const;

    // Every message of the window: resize, paint, the three keys, maximise and restore, and
    // the mouse; the form's key event has already seen a key when this acts on it.
    void WndProc(TMessage& message) override;
    // The frame's two steps of the model-view matrix: the camera at distance R, then the
    // model's place and turn.
    void UstawKamere();
    void UstawModel();
    // The model-view matrix as a frame leaves it: the two steps above.
    void UstawMacierzKlatki();
    // The room: five inward-facing walls of half size a and depth d, open towards the eye.
    void RysujPokoj(float a, float d);
    // Three axis segments of the given length from the origin.
    void RysujOsie(float dlugosc);

    HDC FDC = nullptr;
    HGLRC FRC = nullptr;
    TTimer* FTimer = nullptr;
    TWlasciwosci FWlasciwosci;

  private:
    void ObsluzMysz(const TMessage& message);
    void ZatwierdzObrot();
    void Przybliz(std::uintptr_t wParam);
    // Reads the finished frame from the OpenGL colour buffer given and writes it.
    void ZapiszBuforKlatki(unsigned int bufor);

    bool FZrzutPrzedZamiana = false; // the next Rysuj() saves its frame before the swap
};
