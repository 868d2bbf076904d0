/*
 * Builds the forms that the GL tests drive and lets a test see which calls reached them. Both
 * forms share one layout and one marker, and count the scenes they draw. The recording form also
 * logs its overrides by name in call order, and keeps the matrix its lights were last placed
 * through.
 */
#include "TestForms.h"

#include <GL/gl.h>

TFormLayout UkladTestowy(int szerokosc, int wysokosc) {
    TFormLayout uklad;
    uklad.Name = "FormTest";
    uklad.Width = szerokosc;
    uklad.Height = wysokosc;
    uklad.Caption = "FormTest";
    uklad.KeyPreview = true;
    return uklad;
}

void RysujZnacznik() {
    // Unlit, the marker keeps its pure red whatever the lights are; lighting is on again
    // afterwards.
    glDisable(GL_LIGHTING);
    glColor3ub(255, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(0, 0, 0);
    glVertex3f(1, 0, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(0, 1, 0);
    glEnd();
    glEnable(GL_LIGHTING);
}

const TFormResource<TFormaZapisujaca>& TFormaZapisujaca::Resource() {
    static const TFormResource<TFormaZapisujaca> zasob{UkladTestowy(), nullptr, nullptr};
    return zasob;
}

void TFormaZapisujaca::RysujScene() {
    ++klatki;
    zdarzenia.push_back("RysujScene");
    RysujZnacznik();
}

void TFormaZapisujaca::UstawZrodlaSwiatla() {
    // An empty log means the first call, so later light set-ups cannot overwrite what was seen
    // during construction.
    if (zdarzenia.empty()) {
        zasobWczytanyPrzedSwiatlami = Layout().Name == "FormTest";
        timerPrzedSwiatlami =
            Timer() != nullptr && !Timer()->Enabled() && Timer()->Interval() == 10;
    }
    zdarzenia.push_back("UstawZrodlaSwiatla");
    glGetFloatv(GL_MODELVIEW_MATRIX, macierzSwiatel.data());
}

void TFormaZapisujaca::Inicjuj() {
    zdarzenia.push_back("Inicjuj");
    SetKolorTla(clBlack);
}

const TFormResource<TFormaDemoTestowa>& TFormaDemoTestowa::Resource() {
    static const TFormResource<TFormaDemoTestowa> zasob{UkladTestowy(), nullptr,
                                                        &TFormaDemoTestowa::FormKeyDown};
    return zasob;
}

void TFormaDemoTestowa::RysujScene() {
    ++klatki;
    RysujZnacznik();
}
