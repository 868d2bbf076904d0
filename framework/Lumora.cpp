// TLumora's life: construction in two phases, the properties' writers, the window procedure
// with the three window keys, and the help box.
#include "Lumora.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "FormatOkna.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "WierszPolecen.h"

namespace {

// glGetString and gluGetString can return null, which becomes an empty text here instead of
// reaching the String constructor.
String TekstGL(const GLubyte* tekst) {
    return tekst ? String(reinterpret_cast<const char*>(tekst)) : String();
}

} // namespace

// Nothing is set up here because virtual calls would not yet reach the derived form;
// AfterConstruction() does that work on the complete object.
TLumora::TLumora(TComponent* owner) : TForm(owner) {}

void TLumora::AfterConstruction() {
    FTimer = new TTimer(this);
    // The timer is off before its handler is attached, and the set-up leaves it off, so no free
    // rotation step comes from it until something enables it.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(10);
    FTimer->OnTimer = [this](TObject* sender) { KrokSwobodnychObrotow(sender); };

    // The order matters: the pixel format belongs to the device context and must be set before a
    // rendering context is created from it, and that context must be current before the projection
    // and lights can be set.
    FDC = GetDeviceContext(Handle());
    if (!UstawFormatPikseli(FDC))
        ShowMessage("Nie udało się ustalić formatu pikseli");
    FRC = CreateRenderingContext(FDC);
    if (!FRC)
        ShowMessage("Nie udało się pobrać uchwytu kontekstu grafiki");
    if (!MakeCurrent(FDC, FRC))
        ShowMessage("Inicjacja grafiki OpenGL nie powiodła się");
    UstawRzutowanie();
    // Written before Inicjuj(), so a caption set by the derived form replaces this one.
    SetCaption("Lumora, OpenGL " + WersjaOpenGL());

    Inicjuj();
}

// The context is released from the thread before it is deleted, and the device context goes back
// last, since the rendering context was made from it. FTimer is not deleted here: it was created
// with this form as its owner. The quit message ends the message loop.
TLumora::~TLumora() {
    MakeCurrent(nullptr, nullptr);
    DeleteRenderingContext(FRC);
    ReleaseDeviceContext(HandleAllocated() ? Handle() : nullptr, FDC);
    PostQuitMessage(0);
}

bool TLumora::UstawFormatPikseli(HDC dc) {
    PIXELFORMATDESCRIPTOR pfd;
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL |
                  (kFormatOkna.PodwojnyBufor ? PFD_DOUBLEBUFFER : 0);
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = static_cast<std::uint8_t>(kFormatOkna.BityKoloru);
    pfd.cDepthBits = static_cast<std::uint8_t>(kFormatOkna.BityGlebi);
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0)
        return false;
    return SetPixelFormat(dc, format, &pfd) == 1;
}

// Without the null test, a form that got no context would count as active whenever no context is
// current, as null equals null.
bool TLumora::KontekstAktywny() const {
    return FRC != nullptr && CurrentRenderingContext() == FRC;
}

String TLumora::WersjaOpenGL() const {
    return KontekstAktywny() ? TekstGL(glGetString(GL_VERSION)) : String();
}

// The whole value is stored first, so the single redraw at the end already sees every new
// property. An ambient of 1.5 is stored as given for a moment, then becomes 1 in the ambient
// writer.
void TLumora::UstawWlasciwosci(const TWlasciwosci& w) {
    FWlasciwosci = w;
    // The lights are placed through the matrix a frame leaves, as when each writer drew one
    // before the ambient's; the ambient writer clamps the value, sets up the lighting again
    // and redraws.
    if (KontekstAktywny())
        UstawMacierzKlatki();
    SetNatezenieSwiatlaOtoczenia(w.NatezenieSwiatlaOtoczenia);
}

void TLumora::SetKolorTla(TColor value) {
    FWlasciwosci.KolorTla = value;
    Rysuj();
}

void TLumora::SetNatezenieSwiatlaOtoczenia(float value) {
    if (!(value >= 0)) // also not-a-number
        value = 0;
    else if (value > 1)
        value = 1;
    FWlasciwosci.NatezenieSwiatlaOtoczenia = value;
    // The percentage is cut, not rounded: 0.3f shows as 30, while 0.29f, held slightly below 0.29,
    // shows as 28. The clamped value is used, so the text stays within 0 and 100.
    if (PokazujInformacje)
        SetCaption("Natezenie oswietlenia otoczenia: " +
                   IntToStr(static_cast<long long>(static_cast<double>(value) * 100)) + "%");
    // The lighting comes before the frame, which would otherwise still be lit with the old ambient
    // value.
    UstawOswietlenie();
    Rysuj();
}

bool TLumora::GetMgla() const {
    return KontekstAktywny() && glIsEnabled(GL_FOG) == GL_TRUE;
}

// Without a current context the request is dropped, not remembered, because no member holds the
// fog state.
void TLumora::SetMgla(bool value) {
    if (KontekstAktywny()) {
        if (value)
            glEnable(GL_FOG);
        else
            glDisable(GL_FOG);
    }
    Rysuj();
}

void TLumora::WndProc(TMessage& message) {
    // The base class goes first, so the form's own events have run before the framework acts on
    // the same message.
    TForm::WndProc(message);
    switch (message.Msg) {
    case WM_SIZE:
    case WM_SIZING:
        // The projection must follow the new client size before the frame is drawn.
        UstawRzutowanie();
        Rysuj();
        break;
    case WM_PAINT:
        Rysuj();
        break;
    case WM_KEYDOWN:
        if (message.WParam == VK_RETURN)
            PrzelaczMaksymalizacje();
        else if (message.WParam == VK_ESCAPE)
            Close();
        else if (message.WParam == VK_F1)
            PokazPomoc();
        else if (message.WParam == VK_F12)
            ZapiszZrzutEkranu();
        break;
    case WM_SYSCOMMAND:
        // Only the plain commands: a title-bar double click sends them with low bits set.
        if (message.WParam == SC_MAXIMIZE)
            Zmaksymalizowane = true;
        else if (message.WParam == SC_RESTORE)
            Zmaksymalizowane = false;
        break;
    default:
        break;
    }
    // Reached after every message, including those handled above; switching the property off stops
    // all camera control by mouse.
    if (FWlasciwosci.ObslugaMyszy)
        ObsluzMysz(message);
}

// The flag, not the window, decides the direction, which is why WndProc also updates it when the
// system menu or title-bar buttons change the state.
void TLumora::PrzelaczMaksymalizacje() {
    Zmaksymalizowane = !Zmaksymalizowane;
    ShowWindow(Handle(), Zmaksymalizowane ? SW_MAXIMIZE : SW_RESTORE);
    UstawRzutowanie();
}

// With no current context the OpenGL version is empty and its line ends after the label.
String TLumora::TekstPomocy() const {
    return WersjaLumory() + "\n" + PlatformDescription() + "\n\nOpenGL, wersja " + WersjaOpenGL() +
           "\n" + "GLU, wersja " + TekstGL(gluGetString(GLU_VERSION));
}

void TLumora::PokazOknoPomocy(const String& tekst) {
    MessageBox(Handle(), tekst, "TLumora", MB_ICONINFORMATION);
}

// F1 reaches this through a virtual call, so an override replaces the whole box unless it builds
// on TekstPomocy().
void TLumora::PokazPomoc() {
    PokazOknoPomocy(TekstPomocy());
}
