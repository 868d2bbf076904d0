// plansza's form: moja.bmp read from the folder the program starts in, on a square facing the
// camera, unlit, so the square's centre shows the file's own colour.
#include "Unit1.h"

#include "Teksturowanie.h"

#include <GL/gl.h>

TForm1* Form1 = nullptr;

const TFormResource<TForm1>& TForm1::Resource() {
    static const TFormResource<TForm1> zasob{UkladFormyDemo(), &TForm1::FormClose,
                                             &TForm1::FormKeyDown};
    return zasob;
}

void TForm1::Inicjuj() {
    UstawWlasciwosciDemo();
    int szerokosc = 0, wysokosc = 0;
    unsigned int* obraz = WczytajTeksture("moja.bmp", szerokosc, wysokosc);
    if (obraz && KontekstAktywny()) {
        glGenTextures(1, &Tekstura);
        glBindTexture(GL_TEXTURE_2D, Tekstura);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, szerokosc, wysokosc, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     obraz);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    delete[] obraz;
    SetCaption(TytulDemo());
}

void TForm1::RysujScene() {
    // The demo's lights, fog and texturing are left as they were for the frame's other parts.
    const bool swiatla = glIsEnabled(GL_LIGHTING), mgla = glIsEnabled(GL_FOG),
               tekstury = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    if (Zolty) {
        glDisable(GL_TEXTURE_2D);
        glColor3ub(255, 255, 0);
    } else {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, Tekstura);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-2, -2, 0);
    glTexCoord2f(1, 0);
    glVertex3f(2, -2, 0);
    glTexCoord2f(1, 1);
    glVertex3f(2, 2, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-2, 2, 0);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor3ub(255, 255, 255);
    if (swiatla)
        glEnable(GL_LIGHTING);
    if (mgla)
        glEnable(GL_FOG);
    if (tekstury)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void TForm1::FormClose(TObject*, TCloseAction&) {
    if (KontekstAktywny() && Tekstura)
        glDeleteTextures(1, &Tekstura);
}

void TForm1::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
    if (Shift.Empty() && Key == 'K')
        Zolty = !Zolty;
    TFormaDemo::FormKeyDown(Sender, Key, Shift); // the demo keys, and the redraw
}
