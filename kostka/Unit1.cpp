// The textured cube form.
#include "Unit1.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Szescian.h"
#include "Teksturowanie.h"
#include "platform/Application.h"
#include "platform/Text.h"

TForm1* Form1 = nullptr;

namespace {

const char* const kPlikiTekstur[3] = {"tekstura1.bmp", "tekstura2.bmp", "tekstura3.bmp"};

bool PrzyjmijKatalog(const String& katalog, String& powod) {
    std::error_code blad;
    // The name is UTF-8, as every text of ours; a plain string would be read in the system's
    // code page on Windows.
    const auto stan = std::filesystem::status(std::filesystem::u8path(katalog), blad);
    if (stan.type() == std::filesystem::file_type::directory) {
        TForm1::KatalogTekstur = katalog;
        return true;
    }
    powod = std::filesystem::exists(stan) ? ShownPath(katalog) + " nie jest folderem"
                                          : "nie ma folderu " + ShownPath(katalog);
    return false;
}

// Where the textures are read from when no folder was given: the current folder when it holds
// the first of them; otherwise the program's data folder (beside it, or where the installed
// tree keeps it); with neither, the current folder still, so the boxes name what is missing
// where the user looked.
String KatalogBezArgumentu() {
    namespace fs = std::filesystem;
    std::error_code blad;
    if (fs::exists(fs::u8path(kPlikiTekstur[0]), blad))
        return String();
    const fs::path program = fs::u8path(Application->ExeName()).parent_path();
    if (program.empty())
        return String();
    for (const fs::path& katalog : {program, program / fs::u8path(KOSTKA_DANE_WZGLEDEM_PROGRAMU)})
        if (fs::exists(katalog / kPlikiTekstur[0], blad))
            return katalog.lexically_normal().u8string();
    return String();
}

String SciezkaTekstury(int i) {
    const String& katalog = TForm1::KatalogTekstur;
    if (katalog.empty())
        return kPlikiTekstur[i];
    return katalog + (katalog.back() == '/' ? "" : "/") + kPlikiTekstur[i];
}

// The spin the cube starts with: 1 degree a tick about the vertical axis, 0.1 about the
// horizontal one, never slowing down.
constexpr float kSzybkoscPhi = 10, kSzybkoscTheta = 1, kWygaszanie = 0;
// How far one arrow key moves the cube.
constexpr float kKrokStrzalki = 0.1f;

} // namespace

const TArgumentFormy TForm1::Argument = {
    "KATALOG",
    "folder z plikami tekstura1.bmp .. tekstura3.bmp (domyślnie bieżący albo folder programu)",
    PrzyjmijKatalog};
String TForm1::KatalogTekstur;

const TFormResource<TForm1>& TForm1::Resource() {
    static const TFormResource<TForm1> zasob{UkladFormyDemo(), &TForm1::FormClose,
                                             &TForm1::FormKeyDown};
    return zasob;
}

void TForm1::Inicjuj() {
    UstawWlasciwosciDemo();
    UruchomSwobodneObroty(kSzybkoscPhi, kSzybkoscTheta, kWygaszanie);
    if (KatalogTekstur.empty())
        KatalogTekstur = KatalogBezArgumentu();
    WczytajTekstury();
    SetCaption(TytulDemo());
}

void TForm1::WczytajTekstury() {
    const bool gl = KontekstAktywny();
    if (gl)
        glGenTextures(3, Tekstury);
    for (int i = 0; i < 3; ++i) {
        int szerokosc = 0, wysokosc = 0;
        unsigned int* bufor = WczytajTeksture(SciezkaTekstury(i), szerokosc, wysokosc);
        if (!bufor)
            continue;
        if (gl) {
            glBindTexture(GL_TEXTURE_2D, Tekstury[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            while (glGetError() != GL_NO_ERROR) {
            }
            const GLint wynik = gluBuild2DMipmaps(GL_TEXTURE_2D, 3, szerokosc, wysokosc, GL_RGBA,
                                                  GL_UNSIGNED_BYTE, bufor);
            // The mipmap builder can report success while GL refused the image: then give
            // the faces a fresh name without an image, as for a file that is missing.
            if (wynik != 0 || glGetError() != GL_NO_ERROR) {
                std::fprintf(stderr, "kostka: OpenGL refused the texture %s\n",
                             ShownPath(SciezkaTekstury(i)).c_str());
                glDeleteTextures(1, &Tekstury[i]);
                glGenTextures(1, &Tekstury[i]);
            }
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        delete[] bufor;
    }
}

void TForm1::RysujScene() {
    const float biel[4] = {1, 1, 1, 1};
    const float czern[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_SPECULAR, biel);
    glMaterialf(GL_FRONT, GL_SHININESS, 100);
    // The highlight is added after texturing, so it stays white on a dark texture.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    glPushMatrix();
    glColor4ub(255, 255, 255, 255);
    RysujSzescian(1.0f);
    glPopMatrix();
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    glMaterialfv(GL_FRONT, GL_SPECULAR, czern);
    glMaterialf(GL_FRONT, GL_SHININESS, 0);
}

void TForm1::RysujSzescian(float a) {
    for (int t = 0; t < 3; ++t) {
        glBindTexture(GL_TEXTURE_2D, Tekstury[t]);
        glBegin(GL_QUADS);
        for (const TSciana& s : kSciany) {
            if (s.tekstura != t)
                continue;
            glNormal3fv(s.normalna);
            for (int v = 0; v < 4; ++v) {
                glTexCoord2fv(s.st[v]);
                glVertex3f(a * s.wierzcholek[v][0], a * s.wierzcholek[v][1],
                           a * s.wierzcholek[v][2]);
            }
        }
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void TForm1::PokazPomoc() {
    PokazOknoPomocy(TekstPomocy() +
                    "\n\n+/- - Jasność światła otoczenia\nstrzałki - ruch obiektu\n\n"
                    "Q - Animacja\nB - Alpha blending\nA - Antyaliasing\nM - Mgła\n"
                    "N - Nieruchomy pokój\nT - Teksturowanie");
}

void TForm1::FormClose(TObject*, TCloseAction&) {
    if (KontekstAktywny())
        glDeleteTextures(3, Tekstury);
}

void TForm1::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
    if (Shift.Empty()) {
        switch (Key) {
        case 'Q':
            if (Timer()->Enabled())
                ZatrzymajSwobodneObroty();
            else
                UruchomSwobodneObroty(kSzybkoscPhi, kSzybkoscTheta, kWygaszanie);
            break;
        case VK_LEFT:
            X -= kKrokStrzalki;
            break;
        case VK_RIGHT:
            X += kKrokStrzalki;
            break;
        case VK_UP:
            Y += kKrokStrzalki;
            break;
        case VK_DOWN:
            Y -= kKrokStrzalki;
            break;
        default:
            break;
        }
    }
    TFormaDemo::FormKeyDown(Sender, Key, Shift); // the demo keys, and the redraw
}
