// The rendering side of TLumora: viewport and perspective, the fixed lighting, one frame
// around the derived form's model, and the room and axes.
#include "Lumora.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

struct KolorGL {
    float r, g, b;
};

KolorGL Kolor(TColor c) {
    constexpr float skala = 1.0f / 255;
    return {(c & 0xFF) * skala, ((c >> 8) & 0xFF) * skala, ((c >> 16) & 0xFF) * skala};
}

} // namespace

void TLumora::UstawRzutowanie() {
    if (!KontekstAktywny())
        return;
    const int szerokosc = ClientWidth(), wysokosc = ClientHeight();
    glViewport(0, 0, szerokosc, wysokosc);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A zero-width client (a minimised window) has no aspect ratio: keep the identity until
    // the next resize rather than dividing by zero.
    if (szerokosc > 0) {
        const float proporcja =
            static_cast<float>(static_cast<double>(wysokosc) / static_cast<double>(szerokosc));
        glFrustum(-0.1, 0.1, -0.1 * proporcja, 0.1 * proporcja, 0.3, 100);
    }
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    UstawOswietlenie();
}

void TLumora::UstawOswietlenie() {
    if (!KontekstAktywny())
        return;
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    const float n = FWlasciwosci.NatezenieSwiatlaOtoczenia;
    const float otoczenie[4] = {n, n, n, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, otoczenie);
    UstawZrodlaSwiatla();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float kolorMgly[4] = {1, 1, 1, 1};
    glFogfv(GL_FOG_COLOR, kolorMgly);
    glFogf(GL_FOG_START, 0);
    glFogf(GL_FOG_END, 100);
    glFogi(GL_FOG_MODE, GL_LINEAR);
}

void TLumora::Rysuj() {
    if (!KontekstAktywny())
        return;
    // Until the window is shown no one sees a frame, and every frame drawn with other settings
    // costs a software OpenGL another shader built: showing the window paints it (TForm::Show),
    // so the first frame drawn is the one shown, from the settings of that moment. A screenshot
    // asked for meanwhile is the one frame drawn. The model-view matrix is left as a frame
    // leaves it all the same: lights placed after a frame are placed by it. Where the display
    // shows frames at its own pace (a web page), a frame it would not show waits for its
    // WM_PAINT, which draws the state of that moment once.
    if ((!Visible() || FrameWaitsForDisplay(FDC)) && !FZrzutPrzedZamiana) {
        UstawMacierzKlatki();
        return;
    }
    const KolorGL tlo = Kolor(FWlasciwosci.KolorTla);
    glClearColor(tlo.r, tlo.g, tlo.b, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    if (FWlasciwosci.NieruchomyPokoj) {
        // In eye coordinates, before the camera: the room never moves.
        const KolorGL pokoj = Kolor(FWlasciwosci.NieruchomyPokoj_Kolor);
        glColor3f(pokoj.r, pokoj.g, pokoj.b);
        RysujPokoj(3.0f, 24.9f);
    }
    UstawKamere();
    if (PokazujOsie) {
        glColor3ub(255, 255, 255);
        RysujOsie(1.0f);
    }
    UstawModel();
    if (FWlasciwosci.Teksturowanie)
        glEnable(GL_TEXTURE_2D);
    RysujScene();
    glDisable(GL_TEXTURE_2D);
    if (PokazujOsie) {
        glColor3ub(100, 100, 255);
        RysujOsie(1.0f);
    }
    glFlush();
    if (FZrzutPrzedZamiana) {
        FZrzutPrzedZamiana = false;
        GLint bufor = GL_BACK;
        glGetIntegerv(GL_DRAW_BUFFER, &bufor);
        ZapiszBuforKlatki(static_cast<unsigned int>(bufor));
    }
    SwapBuffers(FDC);
}

void TLumora::UstawMacierzKlatki() {
    glLoadIdentity();
    UstawKamere();
    UstawModel();
}

void TLumora::UstawKamere() {
    gluLookAt(0, 0, R, 0, 0, 0, 0, 1, 0);
}

void TLumora::UstawModel() {
    glTranslatef(X + dX, Y + dY, 0);
    glRotatef(Phi + dPhi, 0, 1, 0);
    glRotatef(Theta + dTheta, 1, 0, 0);
}

void TLumora::RysujPokoj(float a, float d) {
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1); // back wall
    glVertex3f(-a, -a, -d);
    glVertex3f(-a, a, -d);
    glVertex3f(a, a, -d);
    glVertex3f(a, -a, -d);
    glNormal3f(1, 0, 0); // left wall
    glVertex3f(-a, -a, -d);
    glVertex3f(-a, a, -d);
    glVertex3f(-a, a, 0);
    glVertex3f(-a, -a, 0);
    glNormal3f(-1, 0, 0); // right wall
    glVertex3f(a, -a, -d);
    glVertex3f(a, a, -d);
    glVertex3f(a, a, 0);
    glVertex3f(a, -a, 0);
    glNormal3f(0, -1, 0); // ceiling
    glVertex3f(-a, a, -d);
    glVertex3f(a, a, -d);
    glVertex3f(a, a, 0);
    glVertex3f(-a, a, 0);
    glNormal3f(0, 1, 0); // floor
    glVertex3f(-a, -a, -d);
    glVertex3f(a, -a, -d);
    glVertex3f(a, -a, 0);
    glVertex3f(-a, -a, 0);
    glEnd();
}

void TLumora::RysujOsie(float dlugosc) {
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(dlugosc, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, dlugosc, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, dlugosc);
    glEnd();
}
